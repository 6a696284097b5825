#pragma once
// The system's error box: the one routine that shows a user-facing error with an OK button.
#include <QString>

void ShowError(const QString& text);
// "Not supported in this version" and "disabled in this build" boxes.
void ShowNotInVersion();
void ShowDisabledInBuild();
