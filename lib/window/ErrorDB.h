#pragma once
// The database-error dictionary: a table maps each server message to a text for the user.
// An error is looked up, shown with its user text in the error window ("Ошибка"), and the
// user may write or correct the user text there, which is stored so that the next
// occurrence of the message shows it. Without a connection the dictionary is off and an
// error is shown as raised in the error box. Messages are looked up and stored as bound
// parameters; table and column names come from the configuration.
#include "lib/db/DbErrorReporter.h"
#include "platform/data/TSQLClientDataSet.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <exception>
#include <memory>

class SqlConnection;
class TfmErrorFormDB;

// The current error record, copied by value.
struct TMessageDB {
    QString ClassName;
    QString Message;                      // as raised: the lookup key
    QString MessageNative = QStringLiteral(" ");  // the user text; " " while none is known
    bool NoSave = true;                   // false: the user changed the text, store it
};

// The dictionary's query module: the row of the current message.
class TdmError_DB {
public:
    TSQLClientDataSet iqMessage_Err{nullptr, QStringLiteral("iqMessage_Err")};
};

class TErrorDB : public QObject, public DbErrorReporter {
    Q_OBJECT
    Q_PROPERTY(QString Err_TableName MEMBER Err_TableName)
    Q_PROPERTY(QString Class_FieldName MEMBER Class_FieldName)
    Q_PROPERTY(QString Message_FieldName MEMBER Message_FieldName)
    Q_PROPERTY(QString MessageNative_FieldName MEMBER MessageNative_FieldName)
    Q_PROPERTY(QString ID_FieldName MEMBER ID_FieldName)

public:
    explicit TErrorDB(QObject* owner = nullptr);
    ~TErrorDB() override;

    SqlConnection* SQLConnect = nullptr;  // the database of the table; null: the dictionary is off
    QString Err_TableName;
    QString Class_FieldName;
    QString Message_FieldName;
    QString MessageNative_FieldName;
    QString ID_FieldName;

    // An error happened: the record becomes (class, message, " ", NoSave) and is looked up.
    void SetError(const QString& className, const QString& message) override;
    // Finds the user text of the current message; without a connection shows the message.
    void FindMessage();
    // Shows the error window with the current record (nothing without a connection).
    void ShowErrorForm() override;

    const TMessageDB& MessageDB() const { return message_; }
    // Takes the record; a record with NoSave false is stored.
    void SetMessageDB(const TMessageDB& record);
    // Stores the current record: updates the found row, or inserts one with the next key.
    void SaveMessage();

    // The error window once it was made (for tests and the window's own owner).
    TfmErrorFormDB* ErrorForm() const;

private:
    TdmError_DB& module();
    // Opens the dictionary row of a message (none when it is not there). Throws DbError.
    TSQLClientDataSet& openRow(const QString& message);
    QString selectText() const;

    TMessageDB message_;
    std::unique_ptr<TdmError_DB> dm_;
    QPointer<TfmErrorFormDB> form_;
};

// The class name the dictionary keeps for an exception: "EDatabaseError" for database errors.
QString ExceptionClassName(const std::exception& error);
// The text the dictionary keeps for an exception: the server's message for database errors.
QString ExceptionMessage(const std::exception& error);
