#include "lib/VMess.h"

#include "platform/base/DialogService.h"

void ShowError(const QString& text) { Dialogs().showError(text); }

void ShowNotInVersion() {
    ShowError(QStringLiteral("В этой версии эта функция не поддерживается!"));
}

// The missing blank in "этафункция" is part of the system's text.
void ShowDisabledInBuild() { ShowError(QStringLiteral("В этой сборке этафункция отключена!")); }
