#pragma once
// The number dialog of the editor ("Введите число"), as the model asks it: the dialog itself
// is the installed dialog service's number prompt; the limits and their messages are here.
#include "platform/base/Fixed.h"

class TfmInputNum {
public:
    // Proposes `value` between `min` and `max` and returns the number confirmed, in whole
    // millimetres; `value` unchanged when the user cancels. A number outside the limits is
    // refused with its message and asked again, the limit proposed.
    static Fixed InpNumber(Fixed min, Fixed max, Fixed value);
};
