#include "app/dmDedarConnect.h"

#include "app/ExceptionText.h"
#include "app/dmSecur.h"
#include "lib/DataBaseList.h"
#include "lib/UserProg.h"
#include "lib/VMess.h"
#include "model/db/TdmDedar.h"

#include <QPointer>

namespace {

QPointer<TdmDedarConn>& Module() {
    static QPointer<TdmDedarConn> module;
    return module;
}

}  // namespace

bool ConnectInterBase(SqlConnection& connection, const QString& databasePath) {
    connection.close();
    try {
        ConnectionParams params;
        params.database = databasePath;
        params.user = UserProg.DBUserName;
        params.password = UserProg.DBPassword;
        params.role = ServerRoleName(UserProg.RoleName);
        connection.setParams(params);
        connection.open();
        return true;
    } catch (const std::exception& e) {
        ShowError(ExceptionText(e) + QStringLiteral("\rВозможно, имя пользователя или пароль не правильный."));
        return false;
    }
}

bool ConnectFromList(SqlConnection& main, SqlConnection* second, const QString& listFileName) {
    if (!ReadDefaultDataBase(listFileName)) return false;
    bool connected = ConnectInterBase(main, DBInfo.MainDB);
    if (second) connected = ConnectInterBase(*second, DBInfo.DedarMetaDataDB) && connected;
    return connected;
}

QString GetInterBaseRoot() { return QString(); }

TdmDedarConn::TdmDedarConn(QObject* owner) : QObject(owner) {
    setObjectName(QStringLiteral("dmDedarConn"));
    CreateDmSecurity(this);
}

TdmDedarConn::~TdmDedarConn() {
    // The reference data runs on these connections: it goes first.
    SetDedarConnections(nullptr, nullptr);
    delete FindDmDedar();
}

void TdmDedarConn::ConnectDataBases() {
    ConnectFromList(cnDedar, &cnDedarMetaData, QString::fromLatin1(kDataBaseListFile));
    SetDedarConnections(&cnDedar, &cnDedarMetaData);
}

TdmDedarConn* dmDedarConn() { return Module(); }

TdmDedarConn& CreateDmDedarConn(QObject* owner) {
    if (!Module()) Module() = new TdmDedarConn(owner);
    return *Module();
}
