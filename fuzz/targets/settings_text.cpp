// Settings texts of the users table: comments stripped, key = value lines, and a login's four
// texts (settings, rights, warehouses, firms) loaded into the program's settings. The parts
// of an input are separated by the byte 0x1E.
#include "fuzz/FuzzSupport.h"
#include "lib/AppConsts.h"
#include "lib/SettingsText.h"
#include "lib/UserSets.h"

void FuzzOne(QByteArrayView data) {
    const QList<QByteArrayView> parts = FuzzSplit(data, '\x1e', 4);
    UserTexts texts;
    QString* fields[] = {&texts.setsUser, &texts.security, &texts.viewSklad, &texts.viewVf};
    for (qsizetype i = 0; i < parts.size(); ++i) *fields[i] = QString::fromUtf8(parts[i]);
    for (const QString& line : StripComments(texts.setsUser).split(u'\n')) {
        KeyOf(line);
        SettingsBool(ValueOf(line));
    }
    LoadUserTexts(texts);
    User_Sets().GetModeText();
}

void FuzzSeeds(FuzzSeedWriter& out) {
    out.add(QStringLiteral("login"),
            QStringLiteral("// настройки\r\nDEFAULTFIRM = 2\r\nMODE = FastMode { быстрый }\r\nREPORTPATH = Report\n"
                           "CHECKRESERVE = да (* проверять *)\r\n/* блок */ INFOREFRESHTIME = 500\x1e"
                           "ADMINALLMODULES = Да\r\nCANEDITNEWS = нет\x1e"
                           "SKLADS = 1,2,3\x1eFIRMS = ВСЕ")
                .toUtf8());
    out.add(QStringLiteral("unpaired-comment"), QByteArrayLiteral("DEFAULTFIRM = 2 { no end"));
}
