/*
 * Opens the main and the catalogue connection of the default database set under the account held
 * in UserProg. ConnectDataBases passes both connections to ConnectFromList, which connects them
 * one after the other through ConnectInterBase, and then hands them to the reference data.
 * UserProg has to be filled before this runs, because the account is read at the moment of
 * connecting.
 */
#include "app/dmDedarConnect.h"

#include "app/ConnectWait.h"
#include "app/dmMetaData.h"
#include "app/dmSecur.h"
#include "lib/DataBaseList.h"
#include "lib/UserProg.h"
#include "lib/VMess.h"
#include "model/db/TdmDedar.h"

#include <QPointer>

namespace {

// A QPointer turns null when the owner deletes the module, so CreateDmDedarConn can then make a
// new one.
QPointer<TdmDedarConn>& Module() {
    static QPointer<TdmDedarConn> module;
    return module;
}

}  // namespace

bool ConnectInterBase(SqlConnection& connection, const QString& databasePath, const QString& database) {
    connection.close();
    ConnectionParams params;
    params.database = databasePath;
    params.user = UserProg.DBUserName;
    params.password = UserProg.DBPassword;
    params.role = ServerRoleName(UserProg.RoleName);
    connection.setParams(params);
    try {
        OpenDatabase(connection, database);
        return true;
    } catch (const EConnectFailed& e) {
        ShowConnectFailure(e);
        return false;
    }
}

bool ConnectFromList(SqlConnection& main, SqlConnection* second, const QString& listFileName) {
    if (!ReadDefaultDataBase(listFileName)) return false;
    if (!ConnectInterBase(main, DBInfo.MainDB, dbname::kMain)) return false;
    // Without a second connection the main one alone decides the result.
    return !second || ConnectInterBase(*second, DBInfo.DedarMetaDataDB, dbname::kCatalogue);
}

QString GetInterBaseRoot() { return QString(); }

TdmDedarConn::TdmDedarConn(QObject* owner) : QObject(owner) {
    setObjectName(QStringLiteral("dmDedarConn"));
    CreateDmSecurity(this);
    CreateDmMetaDatas(this);
}

TdmDedarConn::~TdmDedarConn() {
    // The reference data runs on these connections: it goes first.
    SetDedarConnections(nullptr, nullptr);
    delete FindDmDedar();
}

bool TdmDedarConn::ConnectDataBases() {
    const bool connected = ConnectFromList(cnDedar, &cnDedarMetaData, QString::fromLatin1(kDataBaseListFile));
    // Handed over whatever the result, so the reference data may hold closed connections after a
    // failure.
    SetDedarConnections(&cnDedar, &cnDedarMetaData);
    return connected;
}

TdmDedarConn* dmDedarConn() { return Module(); }

TdmDedarConn& CreateDmDedarConn(QObject* owner) {
    if (!Module()) Module() = new TdmDedarConn(owner);
    return *Module();
}
