#pragma once
// "Введите цифру": one number under the caller's prompt, from 1 to 1,000,000 (the count of
// sections, of elements, of doors, a depth), with the buttons "Да" and "Нет". Not the bounded
// size dialog "Введите число" (TfmInputNum, model/InputNum.h), which checks a minimum and a
// maximum of its own.
#include "platform/base/Fixed.h"

#include <QString>

class TfmInputNumber {
public:
    static constexpr int kMin = 1;
    static constexpr int kMax = 1000000;
    // Proposes `value` under the prompt; true on OK, `value` then the number typed (kept
    // within the edit's limits).
    static bool InputNum(const QString& prompt, Fixed& value);
    // The same for a whole number: `value` becomes the typed number's whole part.
    static bool InputNumInt(const QString& prompt, int& value);
};
