#pragma once
// The check for the database server: the program needs Firebird's client library with its
// embedded engine, and Qt's driver for it. What is missing is named by its Debian package.
#include <QString>
#include <QStringList>
#include <memory>

struct TServerCheck {
    QString rootDirectory;        // the server's root folder; empty when the client is missing
    QStringList missingPackages;  // Debian packages to install; empty when all is there
};

class TServerProbe {
public:
    virtual ~TServerProbe() = default;
    virtual TServerCheck Check() = 0;
};

// Loads the client library and asks it for its root folder; looks for the embedded engine
// there and for Qt's driver among Qt's plug-ins.
std::unique_ptr<TServerProbe> MakeFirebirdProbe();

// The message that names the missing packages.
QString ServerMissingMessage(const QStringList& packages);
