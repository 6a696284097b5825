// The demo database set made by scripts/db-create (the files, the database-set list, the
// password check values), and demo data complete enough for a recalculation to give a
// priced parts list.
#include "tests/fixtures/db/SchemaDatabase.h"

#include "platform/base/Win1251.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPasswordDigestor>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const char kAdminPassword[] = "Секрет admin 1";
const char kClerkPassword[] = "clerk-пароль";

// Runs scripts/db-create once for the whole suite; small PBKDF2 iteration count for speed.
class DemoSet : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        TestDatabase::lockFolder();  // the script's engine shares the tests' lock folder
        folder_ = new QTemporaryDir(QDir::tempPath() + "/dedar-demo-XXXXXX");
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DEDAR_DEMO_ADMIN_PASSWORD", QString::fromUtf8(kAdminPassword));
        env.insert("DEDAR_DEMO_CLERK_PASSWORD", QString::fromUtf8(kClerkPassword));
        env.insert("DEDAR_PBKDF2_ITERATIONS", "1000");
        p.setProcessEnvironment(env);
        p.start(SourceFile("scripts/db-create"), {folder_->path()});
        p.waitForFinished(120000);
        output_ = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        exitCode_ = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    static void TearDownTestSuite() { delete folder_; }

    void SetUp() override { ASSERT_EQ(exitCode_, 0) << output_.toStdString(); }

    static QString file(const QString& name) { return folder_->filePath(name); }
    static std::unique_ptr<SqlConnection> open(const QString& name) {
        ConnectionParams params;
        params.database = file(name);
        auto c = std::make_unique<SqlConnection>(params);
        c->open();
        return c;
    }

    static inline QTemporaryDir* folder_ = nullptr;
    static inline QString output_;
    static inline int exitCode_ = -1;
};

// One command makes the set: the databases, the database-set list (one line of 13 fields in
// Windows-1251 with CR LF, marked as the default, main and catalogue in one file, an empty
// line at the end), tables that isql lists, and password check values that verify with
// Qt's PBKDF2 (as the login does) and fit their column.
TEST_F(DemoSet, ScriptMakesTheSet) {
    QFile ini(file("ShDataBases.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray bytes = ini.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n\r\n"));
    const QStringList lines = win1251::decode(bytes).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1);
    const QStringList f = lines[0].split('|');
    ASSERT_EQ(f.size(), 13);
    EXPECT_EQ(f[0], "Демонстрационная база");
    EXPECT_EQ(f[1], file("dedar.fdb"));
    EXPECT_EQ(f[2], "Да");
    EXPECT_EQ(f[3], folder_->path());
    EXPECT_EQ(f[4], file("users.fdb"));
    EXPECT_EQ(f[5], file("settings.fdb"));
    EXPECT_EQ(f[10], file("reports.fdb"));
    EXPECT_EQ(f[12], f[1]);
    for (int i : {1, 4, 5, 10}) EXPECT_TRUE(QFile::exists(f[i])) << f[i].toStdString();

    QProcess isql;
    isql.start("isql-fb", {"-q", "-ch", "UTF8", "-user", "SYSDBA", file("dedar.fdb")});
    isql.write("SHOW TABLES;\n");
    isql.closeWriteChannel();
    ASSERT_TRUE(isql.waitForFinished(60000));
    const QString tables = QString::fromUtf8(isql.readAllStandardOutput());
    for (const char* table : {"ZAKAZ", "GROUPZAKAZ", "RAZM", "COLORELEM", "FIRM"})
        EXPECT_TRUE(tables.contains(table)) << table;

    auto users = open("users.fdb");
    QSqlQuery q(users->database());
    ASSERT_TRUE(q.exec("SELECT SYS_USER_NAME, DBPASSWORD FROM USERS ORDER BY SYS_USER_NAME"));
    QStringList salts;
    for (const char* password : {kAdminPassword, kClerkPassword}) {
        ASSERT_TRUE(q.next());
        const QString stored = q.value(1).toString();
        EXPECT_LE(stored.size(), 50);
        const QStringList parts = stored.split('$');
        ASSERT_EQ(parts.size(), 4) << stored.toStdString();
        EXPECT_EQ(parts[0], "pbkdf2-sha256");
        EXPECT_EQ(parts[1], "1000");
        const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
        const QByteArray hash = QByteArray::fromBase64(parts[3].toLatin1());
        EXPECT_EQ(salt.size(), 9);
        EXPECT_EQ(QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, QByteArray(password),
                                                     salt, parts[1].toInt(), hash.size()),
                  hash)
            << q.value(0).toString().toStdString();
        salts << parts[2];
    }
    EXPECT_NE(salts[0], salts[1]);
}

// The demo templates are in the set's report folder, and the editor's in the template rows of
// their default reports, byte for byte (quotes and all).
TEST_F(DemoSet, ReportTemplatesAreInTheFolderAndTheirRows) {
    const QDir source(SourceFile("db/demo/report"));
    const QStringList templates = source.entryList({"*.frf"}, QDir::Files);
    ASSERT_GE(templates.size(), 9);
    for (const QString& name : templates) {
        QFile a(source.filePath(name)), b(file("Report/" + name));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_EQ(a.readAll(), b.readAll()) << name.toStdString();
    }
    EXPECT_TRUE(QDir(file("Tmp")).exists());
    auto reports = open("reports.fdb");
    QSqlQuery q(reports->database());
    ASSERT_TRUE(q.exec("SELECT DR.DEFFILENAME, R.REPORTDATA FROM DEFAULTREPORTS DR JOIN REPORTS R ON R.REPORTID = DR.REPORTID "
                       "WHERE DR.MODULEID = 49 ORDER BY DR.DEFREPID"));
    int rows = 0;
    for (; q.next(); ++rows) {
        QFile f(source.filePath(q.value(0).toString()));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << q.value(0).toString().toStdString();
        EXPECT_EQ(q.value(1).toByteArray(), f.readAll());
    }
    EXPECT_EQ(rows, 2);
}

// The administrator holds every right, the clerk a plain access level.
TEST(DemoData, AdministratorAndClerkHaveDifferentRights) {
    SchemaDatabase users("users", true);
    const QVariantList security = users.column(
        "SELECT M.SECURITY FROM USERS U JOIN USERSMETA M ON M.USER_NAME = U.USER_NAME "
                "ORDER BY U.SYS_USER_NAME");
    ASSERT_EQ(security.size(), 2);
    EXPECT_TRUE(security[0].toString().contains("АдминистраторВсехМодулей = Да"));
    EXPECT_TRUE(security[0].toString().contains("ПраваДоступа = 0"));
    EXPECT_FALSE(security[1].toString().contains("Администратор"));
    EXPECT_TRUE(security[1].toString().contains("ПраваДоступа = 50"));
}

// Every element type that the recalculation emits has a size record with a price in the
// panel, profile and door colours and in the firm's no-colour code.
TEST(DemoData, CatalogueCoversTheTypesOfTheRecalculation) {
    SchemaDatabase db("dedar", true);
    const int emitted[] = {1, 2, 12, 14, 15, 16, 17, 18, 19, 29, 31, 34, 35, 39, 40, 65, 66, 115, 116, 117, 118};
    for (int type : emitted) {
        const QVariantList sizes = db.column("SELECT RECID FROM RAZM WHERE TYPEELEMID = ? ORDER BY RECID", {type});
        ASSERT_FALSE(sizes.isEmpty()) << type;
        for (const char* colour : {"W980", "D381", "ALU", "SILVER", "НЕТ"}) {
            // The reference-data module's price query.
            const QVariantList price = db.column(
                "select CE.Cena from ColorElem CE join Razm R on CE.RecID=R.RecID "
                     "where (CE.ColorName=?) and (R.TypeElemID=?) and (CE.RecID=?)",
                {colour, type, sizes.first()});
            ASSERT_EQ(price.size(), 1) << type << " " << colour;
            EXPECT_GT(price[0].toDouble(), 0.0) << type << " " << colour;
        }
    }
    EXPECT_EQ(db.column("SELECT CAST(POWER AS INTEGER) FROM RAZM WHERE TYPEELEMID = 15 ORDER BY POWER"),
              QVariantList({20, 60, 105, 150}));
    EXPECT_EQ(db.column("SELECT SYSTID FROM SYST ORDER BY SYSTID"), QVariantList({1, 2, 3}));
    QStringList units;
    for (const QVariant& v : db.column("SELECT EDIZM FROM EDIZM")) units << v.toString();
    units.sort();
    EXPECT_EQ(units, QStringList({"кв.м", "компл", "м.п", "шт"}));
}

// Element types keep the ids the program gives a meaning: none takes the editor's own
// element lines (41 to 62, 70); the element chooser lists the section elements (action 11);
// a door frame's type name is a colour code in which the vertical profile (type 16) has a
// price, since the door calculation prices the frame by that name.
TEST(DemoData, ElementTypesKeepTheIdsOfTheProgram) {
    SchemaDatabase db("dedar", true);
    // The Vibo elements and their parts (41 to 56) are there for the Vibo tools; the element
    // chooser, whose general command refuses them, lists none of them.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TYPEELEM WHERE TYPEELEMID BETWEEN 41 AND 62 OR TYPEELEMID = 70"), 16);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM TYPEELEM WHERE TYPEELEMID BETWEEN 57 AND 62 OR TYPEELEMID = 70"), 0);
    const QVariantList chooser =
        db.column("SELECT TYPEELEMID FROM EACTIONS WHERE ACTELEMID = 11 ORDER BY TYPEELEMID");
    EXPECT_TRUE(chooser.contains(14) && chooser.contains(3) && chooser.contains(31) && chooser.contains(12))
        << chooser.size();
    for (const QVariant& type : chooser) EXPECT_FALSE(type.toInt() >= 41 && type.toInt() <= 62) << type.toInt();
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM EACTIONS WHERE ACTELEMID = 3"), 1);  // an edging type

    const QVariantList frames = db.column(
        "SELECT T.NAMETYPEELEM FROM TYPEELEM T JOIN EACTIONS A ON A.TYPEELEMID = T.TYPEELEMID "
        "WHERE A.ACTELEMID = 6 ORDER BY T.NAMETYPEELEM");
    ASSERT_EQ(frames, QVariantList({"ALU", "GOLD"}));
    for (const QVariant& frame : frames) {
        EXPECT_EQ(db.scalar("SELECT TYPECOLOR FROM COLORS WHERE COLORNAME = ?", {frame}).toInt(),
                  frame == "ALU" ? 2 : 3);  // metal colour types, which narrow a door filling
        EXPECT_GT(db.scalar("select CE.Cena from ColorElem CE join Razm R on CE.RecID=R.RecID "
                            "where (CE.ColorName=?) and (R.TypeElemID=16)", {frame}).toDouble(), 0.0)
            << frame.toString().toStdString();
    }
}

// The firm script names units, currencies and a no-colour code that the data holds, and
// both currencies have a rate on the same date that a working date of today finds.
TEST(DemoData, FirmScriptMatchesTheData) {
    SchemaDatabase db("dedar", true);
    const QVariantList scripts = db.column("SELECT FIRMSCRIPT FROM FIRM");
    ASSERT_EQ(scripts.size(), 1);
    const QString script = scripts[0].toString();
    EXPECT_TRUE(script.startsWith("begin")) << script.left(40).toStdString();
    EXPECT_TRUE(script.trimmed().endsWith("end;"));
    for (const char* line : {"Firm_Dedar_Sets.LoopBreak := 1000;", "Firm_Dedar_Sets.eiShtuk := 'шт';",
                             "Firm_Dedar_Sets.eiKvMetr := 'кв.м';", "Firm_Dedar_Sets.eiMP := 'м.п';",
                             "Firm_Dedar_Sets.NonColor := 'НЕТ';", "Firm_Dedar_Sets.KoefNacenk := 1.3;"})
        EXPECT_TRUE(script.contains(QString::fromUtf8(line))) << line;
    EXPECT_EQ(db.column("SELECT COUNT(*) FROM COLORS WHERE COLORNAME = 'НЕТ'"), QVariantList{1});
    for (const char* currency : {"евро", "грн"}) {
        const QVariantList rate = db.column(
            "select first 1 V.DATEKURSGR, V.KURSVAL from VALUTA V where (V.SOKRVAL=?) and "
            "(V.DATEKURSGR<=?) order by V.DATEKURSGR desc, V.VALUTAID",
            {QString::fromUtf8(currency), QDateTime::currentDateTime()});
        EXPECT_EQ(rate.size(), 1) << currency;
    }
}

}  // namespace
