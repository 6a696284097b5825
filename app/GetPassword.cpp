/*
 * Execute passes the question to the function kept by Ask; by default that builds the dialog, runs
 * it modally and hands both texts to MatchedPassword. An empty result means either a cancel or a
 * mismatch, and only the mismatch has already shown an error. The entries are compared after the
 * dialog has closed, so a mismatch ends the attempt instead of letting the user correct it.
 */
#include "app/GetPassword.h"

#include "app/UserAdmin.h"
#include "lib/VMess.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

std::optional<QString> MatchedPassword(const QString& entry, const QString& again) {
    if (entry.trimmed() != again.trimmed()) {
        ShowError(kPasswordsDifferMessage);
        return std::nullopt;
    }
    // Two blank entries match as well and give an empty string, which is a value and not the same
    // as nullopt.
    return entry.trimmed();
}

TfmGet_Passwords::TfmGet_Passwords(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fmGet_Passwords"));
    setWindowTitle(QStringLiteral("Ввод пароля"));
    edPassword = new QLineEdit;
    edPassword->setObjectName(QStringLiteral("edPassword"));
    edRePassword = new QLineEdit;
    edRePassword->setObjectName(QStringLiteral("edRePassword"));
    for (QLineEdit* e : {edPassword, edRePassword}) e->setEchoMode(QLineEdit::Password);
    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(QStringLiteral("Выбрать"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("bbVibor"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("bbCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Ввод пароля"), edPassword);
    form->addRow(QStringLiteral("Повторный ввод"), edRePassword);
    form->addRow(buttons);
}

// Returns a reference to a static, so an assigned replacement serves every later Execute in the
// process until it is set back.
std::function<std::optional<QString>(QWidget*)>& TfmGet_Passwords::Ask() {
    static std::function<std::optional<QString>(QWidget*)> ask = [](QWidget* parent) -> std::optional<QString> {
        TfmGet_Passwords dialog(parent);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return MatchedPassword(dialog.edPassword->text(), dialog.edRePassword->text());
    };
    return ask;
}

std::optional<QString> TfmGet_Passwords::Execute(QWidget* parent) { return Ask()(parent); }
