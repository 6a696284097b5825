#pragma once
// The row of a dialog's answer buttons ("Да", "Нет", ...): pushed to the right edge, the first
// one the default, so Enter gives it.
#include <initializer_list>

class QHBoxLayout;
class QPushButton;

QHBoxLayout* AnswerButtons(std::initializer_list<QPushButton*> buttons);
