#pragma once
// The bounded size dialog of the editor ("Введите число": "Введите размер", the edit, its
// maximum and minimum, "Да" and "Отмена"), as the model asks it: the form is shown by the
// installed dialog service; the limits and their messages are here.
#include "platform/base/Fixed.h"

class TfmInputNum {
public:
    // Proposes `value` between `min` and `max` and returns the whole part of the number
    // confirmed (10.9 gives 10); `value` unchanged when the user cancels. A number outside the
    // limits is refused with its message and the dialog stays open on that limit.
    static Fixed InpNumber(Fixed min, Fixed max, Fixed value);
};
