#pragma once
// "Ввод пароля": a new password typed twice into masked edits, "Выбрать" or "Отмена". The two
// entries are compared without the blanks around them; when they differ the user is told so
// and nothing is returned.
#include <QDialog>
#include <functional>
#include <optional>

class QLineEdit;

// The password of two entries (blanks around dropped), or nothing after "Не совпадают
// контрольные пароли!" when they differ.
std::optional<QString> MatchedPassword(const QString& entry, const QString& again);

class TfmGet_Passwords : public QDialog {
    Q_OBJECT
public:
    explicit TfmGet_Passwords(QWidget* parent = nullptr);

    QLineEdit* edPassword;
    QLineEdit* edRePassword;

    // Shows the dialog modally: the password after "Выбрать" with matching entries, else none.
    static std::optional<QString> Execute(QWidget* parent);
    // How Execute asks (tests put a fake in its place).
    static std::function<std::optional<QString>(QWidget*)>& Ask();
};
