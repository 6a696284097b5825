/*
 * Works out which Debian packages the program still needs before it can open a database. Check
 * first asks the Firebird client library for its root folder, then looks below that folder for the
 * engine, and on its own for Qt's driver. Missing parts are collected rather than thrown, so one
 * pass can name several packages, and ServerMissingMessage turns that list into the text for the
 * user.
 */
#include "setup/ServerCheck.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <dlfcn.h>
#include <firebird/Interface.h>

namespace {

constexpr char kClientLibrary[] = "libfbclient.so.2";
constexpr char kMasterEntry[] = "fb_get_master_interface";
// The embedded engine of Firebird 3, below the root's plug-in folder.
constexpr char kEnginePlugin[] = "plugins/libEngine12.so";
// Begins with a slash because it is appended directly to Qt's plug-in path; kEnginePlugin has
// none, as Check puts one in between.
constexpr char kQtDriver[] = "/sqldrivers/libqsqlibase.so";

const QString kClientPackage = QStringLiteral("libfbclient2");
const QString kEnginePackage = QStringLiteral("firebird3.0-server-core");
const QString kDriverPackage = QStringLiteral("libqt6sql6-ibase");

// The client's root folder; empty when the library cannot be loaded. The library stays
// loaded: the client does not support being unloaded.
QString ClientRootDirectory() {
    // Loading at run time lets the setup start without the client installed. RTLD_NOW resolves the
    // library's functions at once, so an unmet dependency shows up here as a null handle and not
    // later inside a call.
    void* library = ::dlopen(kClientLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) return {};
    using MasterEntry = Firebird::IMaster* (*)();
    auto entry = reinterpret_cast<MasterEntry>(::dlsym(library, kMasterEntry));
    Firebird::IMaster* master = entry ? entry() : nullptr;
    if (!master) return {};
    const char* root = master->getConfigManager()->getRootDirectory();
    return root ? QString::fromLocal8Bit(root) : QString();
}

class FirebirdProbe final : public TServerProbe {
public:
    TServerCheck Check() override {
        TServerCheck check;
        // Trailing slashes are dropped before the engine's path is joined on: "/opt/fb//" becomes
        // "/opt/fb". A lone "/" stays, since an empty text means that there is no client.
        check.rootDirectory = ClientRootDirectory();
        while (check.rootDirectory.endsWith(u'/') && check.rootDirectory.size() > 1) check.rootDirectory.chop(1);
        // Without a root folder there is nowhere to look for the engine, so both packages are
        // named.
        if (check.rootDirectory.isEmpty())
            check.missingPackages << kClientPackage << kEnginePackage;
        else if (!QFileInfo::exists(check.rootDirectory + u'/' + QLatin1String(kEnginePlugin)))
            check.missingPackages << kEnginePackage;
        if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QLatin1String(kQtDriver)))
            check.missingPackages << kDriverPackage;
        return check;
    }
};

}  // namespace

std::unique_ptr<TServerProbe> MakeFirebirdProbe() { return std::make_unique<FirebirdProbe>(); }

QString ServerMissingMessage(const QStringList& packages) {
    const QString list = packages.join(u' ');
    // A single arg() fills both places of %1, so the list appears in the sentence and in the
    // command to type.
    return QStringLiteral("Сервер баз данных Firebird не найден.\n"
                          "Установите пакеты Debian: %1\n(sudo apt-get install %1)\n"
                          "Установка продолжится; программа заработает, когда пакеты будут установлены.")
        .arg(list);
}
