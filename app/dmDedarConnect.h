#pragma once
// The connections module: the main and the catalogue database of the chosen database set,
// connected by every login with the logged-in user's account. Every dataset of the reference
// data and the script host runs on these two. Made by the first login (with the security
// module), it lives until the program ends.
#include "platform/data/SqlConnection.h"

#include <QObject>

// Sets a connection to the database path for the logged-in user (UserProg: account,
// password, role transliterated) and connects within the time limit (ConnectWait.h). A
// failure is shown as one message naming the set, the database (`database`, as messages name
// it) and the path, and goes no further: the connection stays closed. True when it connected.
bool ConnectInterBase(SqlConnection& connection, const QString& databasePath,
                      const QString& database = QStringLiteral("главная база данных"));
// Reads the default set of the list file (ReadDefaultDataBase) and, when that succeeds,
// connects `main` to its main database and then `second`, when given, to its catalogue; after
// the first failure it stops (one message, not one per database). True when all connected.
bool ConnectFromList(SqlConnection& main, SqlConnection* second, const QString& listFileName);
// The folder of the server's own files; there is no registry to ask here: empty.
QString GetInterBaseRoot();

class TdmDedarConn : public QObject {
    Q_OBJECT
public:
    // Makes the security and the report-metadata modules when they do not exist yet.
    explicit TdmDedarConn(QObject* owner = nullptr);
    ~TdmDedarConn() override;

    SqlConnection cnDedar;          // main database
    SqlConnection cnDedarMetaData;  // catalogue database

    // Connects both from the default line of "ShDataBases.ini" and hands them to the
    // reference data. False after a failure that was shown.
    bool ConnectDataBases();
};

// The module; null before the first login.
TdmDedarConn* dmDedarConn();
// Makes the module unless it exists (owned by `owner`).
TdmDedarConn& CreateDmDedarConn(QObject* owner);
