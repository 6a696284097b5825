/*
 * Finds a session manager on the session bus and sends it a restart request. FindSessionManager
 * walks the table in order and wraps the first entry whose service is registered, so the table's
 * order decides when several are present.
 */
#include "setup/SessionManager.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QVariantList>

namespace {

// How each desktop's session manager is asked for a restart.
struct RebootCall {
    // Service and interface are separate fields because they can differ, as in the Xfce row:
    // "org.xfce.SessionManager" against "org.xfce.Session.Manager".
    const char* service;
    const char* path;
    const char* interface;
    const char* method;
    // Must match the method's D-Bus signature: one boolean for Xfce's Restart, nothing for the
    // other two.
    QVariantList arguments;
};

const RebootCall kRebootCalls[] = {
    {"org.gnome.SessionManager", "/org/gnome/SessionManager", "org.gnome.SessionManager", "Reboot", {}},
    {"org.kde.LogoutPrompt", "/LogoutPrompt", "org.kde.LogoutPrompt", "promptReboot", {}},
    {"org.xfce.SessionManager", "/org/xfce/SessionManager", "org.xfce.Session.Manager", "Restart", {true}},
};

class DBusSessionManager final : public TSessionManager {
public:
    explicit DBusSessionManager(const RebootCall& call) : call_(call) {}
    void RequestReboot() override {
        QDBusMessage message = QDBusMessage::createMethodCall(QLatin1String(call_.service), QLatin1String(call_.path),
                                                              QLatin1String(call_.interface), QLatin1String(call_.method));
        message.setArguments(call_.arguments);
        // NoBlock sends the message and returns at once, so a slow desktop cannot freeze the end
        // page; an error reply is not seen here.
        QDBusConnection::sessionBus().call(message, QDBus::NoBlock);
    }

private:
    // Refers to a row of the static table, which outlives the object; a temporary RebootCall must
    // not be passed in.
    const RebootCall& call_;
};

}  // namespace

std::unique_ptr<TSessionManager> FindSessionManager() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // A session without a bus, such as a plain console, counts as having no session manager.
    if (!bus.isConnected() || !bus.interface()) return nullptr;
    for (const RebootCall& call : kRebootCalls)
        if (bus.interface()->isServiceRegistered(QLatin1String(call.service)))
            return std::make_unique<DBusSessionManager>(call);
    return nullptr;
}
