#pragma once
// Handlers of a control's focus changes, as the forms' OnEnter and OnExit events: each runs
// through the guard, so a silent abort or an error ends it at the event boundary.
#include <functional>

class QWidget;

// `handler` runs whenever the control gets the focus.
void OnFocusIn(QWidget* control, std::function<void()> handler);
// `handler` runs whenever the control loses the focus (to another control or window).
void OnFocusOut(QWidget* control, std::function<void()> handler);
