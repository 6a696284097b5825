#include "model/InputNum.h"

#include "platform/base/DialogService.h"
#include "lib/VMess.h"

Fixed TfmInputNum::InpNumber(Fixed min, Fixed max, Fixed value) {
    NumberForm form{.caption = QStringLiteral("Введите число"),
                    .label = QStringLiteral("Введите размер"),
                    .min = min,
                    .max = max,
                    .proposed = value,
                    .showLimits = true,
                    .cancelText = QStringLiteral("Отмена")};
    // "Да" takes the whole part of the number typed; a number past a limit is refused with its
    // message, and the edit shows that limit.
    form.refuse = [min, max](Fixed typed) -> std::optional<Fixed> {
        const Fixed whole = Fixed::fromInt64(typed.trunc());
        if (whole > max) {
            ShowError(QStringLiteral("Введённое число больше, чем максимольно допустимое"));
            return max;
        }
        if (whole < min) {
            ShowError(QStringLiteral("Введённое число меньше, чем минимально допустимое"));
            return min;
        }
        return std::nullopt;
    };
    const std::optional<Fixed> typed = Dialogs().promptNumber(form);
    return typed ? Fixed::fromInt64(typed->trunc()) : value;
}
