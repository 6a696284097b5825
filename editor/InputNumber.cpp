#include "editor/InputNumber.h"

#include "platform/base/DialogService.h"

#include <algorithm>

bool TfmInputNumber::InputNum(const QString& prompt, Fixed& value) {
    const std::optional<Fixed> typed = Dialogs().promptNumber(prompt, kMin, kMax, value);
    if (!typed) return false;
    value = std::clamp(*typed, Fixed(kMin), Fixed(kMax));
    return true;
}

bool TfmInputNumber::InputNumInt(const QString& prompt, int& value) {
    Fixed number(value);
    if (!InputNum(prompt, number)) return false;
    value = int(number.trunc());
    return true;
}
