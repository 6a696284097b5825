#include "model/InputNum.h"

#include "platform/base/DialogService.h"
#include "lib/VMess.h"

Fixed TfmInputNum::InpNumber(Fixed min, Fixed max, Fixed value) {
    Fixed proposed = value;
    for (;;) {
        const std::optional<Fixed> typed =
            Dialogs().promptNumber(QStringLiteral("Введите число"), min, max, proposed);
        if (!typed) return value;
        const Fixed whole = Fixed::fromInt64(typed->round());
        if (whole > max) {
            ShowError(QStringLiteral("Введённое число больше, чем максимольно допустимое"));
            proposed = max;
        } else if (whole < min) {
            ShowError(QStringLiteral("Введённое число меньше, чем минимально допустимое"));
            proposed = min;
        } else {
            return whole;
        }
    }
}
