/*
 * Asks for one number through the shared dialog service and changes the caller's value only when
 * an answer comes back.
 */
#include "editor/InputNumber.h"

#include "platform/base/DialogService.h"

bool TfmInputNumber::InputNum(const QString& prompt, Fixed& value) {
    const std::optional<Fixed> typed = Dialogs().promptNumber(
        {.caption = QStringLiteral("Введите цифру"), .label = prompt, .min = kMin, .max = kMax, .proposed = value});
    if (!typed) return false;
    value = *typed;  // within the edit's limits
    return true;
}

bool TfmInputNumber::InputNumInt(const QString& prompt, int& value) {
    Fixed number(value);
    if (!InputNum(prompt, number)) return false;
    // Drops the fraction: 2.7 becomes 2. The minimum of 1 keeps the result from reaching 0.
    value = int(number.trunc());
    return true;
}
