#include "app/LoginSession.h"

#include "app/ConnectWait.h"
#include "app/dmDedarConnect.h"
#include "app/dmSecur.h"
#include "lib/AppConsts.h"
#include "lib/UserProg.h"
#include "lib/VMess.h"
#include "model/FirmDedarSets.h"
#include "model/db/TdmDedar.h"

#include <QDebug>
#include <memory>

namespace {

// What a login changes before it is sure to succeed, and puts back when it fails.
class SessionSnapshot {
public:
    SessionSnapshot() : user_(UserProg), iniDb_(IniDBFileName) {}
    void Restore() const {
        UserProg = user_;
        IniDBFileName = iniDb_;
    }

private:
    TUserProg user_;
    QString iniDb_;
};

}  // namespace

bool TDedarLogin::Run(const TLoginInput& input) {
    const SessionSnapshot previous;
    try {
        SetUserProg(input.userName, input.password, input.roleName);
        TdmDedarConn& connections = CreateDmDedarConn(owner_);
        // The first database that fails ends the login with its one message.
        if (!connections.ConnectDataBases()) {
            previous.Restore();
            return false;
        }

        // The user is checked before any data is read under the typed account: a name without
        // a row gets the login's own message, not a refusal of the reference data's tables.
        TdmSecurity& security = *dmSecurity();
        if (!security.CheckUser(input.userName, input.password)) {
            ShowError(QStringLiteral("Не верный пароль или имя!"));
            previous.Restore();
            return false;
        }
        TUser_Sets userSets = User_Sets();
        if (!security.LoadUserSets(input.userName, input.password, userSets)) {
            previous.Restore();
            return false;
        }

        TdmDedar& reference = dmDedar();
        if (ConnectMetaData) ConnectMetaData();
        reference.ReopenFirm();
        auto firmSets = std::make_unique<TFirm_Dedar_Sets>();
        firmSets->RunFirmScript(reference.FirmScript());

        // The whole login succeeded: the new session takes effect.
        User_Sets() = userSets;
        System_Sets().workDate = QDate::currentDate();
        InstallFirmDedarSets(std::move(firmSets));
    } catch (const EConnectFailed& e) {
        previous.Restore();
        ShowConnectFailure(e);
        return false;
    } catch (...) {
        previous.Restore();
        throw;
    }
    try {
        dmSecurity()->UpgradeLegacyPassword(input.password);
    } catch (const std::exception& e) {
        // The login stands; the older check value stays and is replaced at a later login.
        qWarning("the password check value was not upgraded: %s", e.what());
    }
    return true;
}
