#include "lib/window/ErrorDB.h"

#include "lib/VMess.h"
#include "lib/db/DataSetHelpers.h"
#include "lib/window/ErrorFormDB.h"
#include "platform/base/Abort.h"
#include "platform/data/DbError.h"
#include "platform/data/NewId.h"

#include <QWidget>

namespace {
const QString kMessageParam = QStringLiteral("MESSAGE");
}

QString ExceptionClassName(const std::exception& error) {
    if (dynamic_cast<const DbError*>(&error)) return DbError::className();
    if (dynamic_cast<const EAbort*>(&error)) return QStringLiteral("EAbort");
    return QStringLiteral("Exception");
}

QString ExceptionMessage(const std::exception& error) {
    if (auto* db = dynamic_cast<const DbError*>(&error)) return db->message();
    return QString::fromUtf8(error.what());
}

TErrorDB::TErrorDB(QObject* owner) : QObject(owner) { setObjectName(QStringLiteral("ErrorDB")); }

TErrorDB::~TErrorDB() { delete form_.data(); }

TfmErrorFormDB* TErrorDB::ErrorForm() const { return form_; }

TdmError_DB& TErrorDB::module() {
    if (!dm_) {
        dm_ = std::make_unique<TdmError_DB>();
        TSQLClientDataSet& ds = dm_->iqMessage_Err;
        ds.AfterPost = [](DataSet& d) {
            ApplyDataSetUpdates(d, 1);
            d.Refresh();
        };
        ds.AfterDelete = [](DataSet& d) { ApplyDataSetUpdates(d, 2); };
    }
    return *dm_;
}

QString TErrorDB::selectText() const {
    // Names from the configuration; the message itself is a parameter.
    return QStringLiteral("SELECT * FROM %1 WHERE %2 = :%3").arg(Err_TableName, Message_FieldName, kMessageParam);
}

void TErrorDB::SetError(const QString& className, const QString& message) {
    SetMessageDB({className, message, QStringLiteral(" "), true});
    FindMessage();
}

TSQLClientDataSet& TErrorDB::openRow(const QString& message) {
    TSQLClientDataSet& ds = module().iqMessage_Err;
    ds.Close();
    ds.SetConnection(SQLConnect);
    ds.SetCommandText(selectText());
    ds.TableName = Err_TableName;
    ds.KeyFields = {ID_FieldName};
    ds.UpdatableFields = {Class_FieldName, Message_FieldName, MessageNative_FieldName};
    ds.NewIdField = ID_FieldName;
    ds.ParamByName(kMessageParam).SetValue(message);
    ds.Open();
    return ds;
}

void TErrorDB::FindMessage() {
    if (!SQLConnect) {
        ShowError(message_.Message);
        return;
    }
    // A lost connection's message is the program's own: nothing to look up, and the lookup
    // would meet the lost connection a second time.
    if (message_.Message.startsWith(ConnectionLostMessage()) || message_.Message.startsWith(OutcomeUnknownMessage()))
        return;
    try {
        TSQLClientDataSet& ds = openRow(message_.Message);
        if (!ds.IsEmpty()) message_.MessageNative = ds.FieldByName(MessageNative_FieldName).AsString();
    } catch (const DbError&) {
        // The dictionary cannot be read (over the connection that just failed, say): the
        // window still shows the message as raised, which the lookup's error must not hide.
        module().iqMessage_Err.Close();
    }
}

void TErrorDB::ShowErrorForm() {
    if (!SQLConnect) return;
    if (!form_) {
        auto* owner = qobject_cast<QWidget*>(parent());
        form_ = new TfmErrorFormDB(owner);
    }
    form_->ShowMessageDB(message_, this);
}

void TErrorDB::SetMessageDB(const TMessageDB& record) {
    message_ = record;
    if (!record.NoSave) SaveMessage();
}

void TErrorDB::SaveMessage() {
    if (!SQLConnect) return;
    // The row of the record's own message (the last lookup may have been another's).
    TSQLClientDataSet& ds = openRow(message_.Message);
    if (ds.IsEmpty()) {
        // The table's largest key plus one, read again just before the insert and retried
        // when another workstation took it meanwhile.
        ds.Append();
        ds.FieldByName(ID_FieldName).SetAsLargeInt(MaxPlusOne(*SQLConnect, Err_TableName, ID_FieldName));
    }
    ds.Edit();
    ds.FieldByName(Class_FieldName).SetAsString(message_.ClassName);
    ds.FieldByName(Message_FieldName).SetAsString(message_.Message);
    ds.FieldByName(MessageNative_FieldName).SetAsString(message_.MessageNative);
    ds.Post();  // applied at once; a refusal is shown and ends in the silent abort
}
