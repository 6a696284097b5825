#pragma once
// "Выбор валюты": the currency names of NAMEVAL to choose the sketch's currency from. The list
// starts on the current currency; "Выбрать" (Alt+Enter) or a double click chooses, "Отмена"
// (Shift+Esc) leaves it. Made for one question.
//
//   TfmInpValut dialog(connection, model.Vals()->NameCurrVal());
//   if (dialog.exec() == QDialog::Accepted) model.Vals()->SetNameCurrVal(dialog.Chosen());
#include <QDialog>
#include <QStringList>

class QListWidget;
class SqlConnection;

class TfmInpValut : public QDialog {
    Q_OBJECT
public:
    // Reads the names from the main database; throws DbError when they cannot be read.
    TfmInpValut(SqlConnection& connection, const QString& current, QWidget* parent = nullptr);

    QListWidget* lbValut;
    // SOKRVAL of the chosen row; empty without one.
    QString Chosen() const;
    const QStringList& ShortNames() const { return shortNames_; }

private:
    QStringList shortNames_;  // SOKRVAL of each row of the list
};
