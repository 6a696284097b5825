#pragma once
// The order windows on a fresh copy of the demo database set, as after the administrator's
// login (the demo account ADMIN): the main and catalogue connection, the script host with the
// firm script run (sketch editors recalculate), the settings database of the window keepers,
// the set's folder as the program's folder. Windows live in an MDI area of the test; a
// connection of its own (as SYSDBA) stands for another workstation.
#include "app/ZakazDedar.h"
#include "editor/DrawDedar.h"
#include "lib/AppConsts.h"
#include "lib/ProgramFolder.h"
#include "lib/UserProg.h"
#include "lib/store/Ini_SaveLoad_DB.h"
#include "model/FirmDedarSets.h"
#include "model/db/TdmDedar.h"
#include "platform/data/SqlQuery.h"
#include "script/host/DedarCompilers.h"
#include "script/host/ScriptCache.h"
#include "tests/fixtures/MdiHost.h"
#include "tests/fixtures/RecordingDialogs.h"
#include "tests/fixtures/db/DemoSet.h"
#include "tests/fixtures/db/SchemaDatabase.h"  // readable QString in failures

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

// The demo sketches (orders 1 and 2) and orders.
inline const QDateTime kSmallDate(QDate(2024, 1, 25), QTime(11, 0));
inline constexpr int kSmallDocN = 1;
inline const QDateTime kLargeDate(QDate(2024, 3, 1), QTime(12, 0));
inline constexpr int kLargeDocN = 2;

class OrdersTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterDedarScriptNames();
        InstallDedarScriptHost();
    }

    OrdersTest() {
        qputenv("DEDAR_HOME", demo.folder().toUtf8());
        ResetProgramFolder();
        ResetScriptCache();
        main = demo.open(QStringLiteral("dedar.fdb"), QStringLiteral("ADMIN"));
        SetDedarConnections(main.get(), main.get());
        dmDedar().ReopenFirm();
        StartFirmDedarSets(dmDedar().FirmScript());
        IniDBFileName = demo.file(QStringLiteral("settings.fdb"));
        UserProg.UserName = QStringLiteral("admin");
        UserProg.DBUserName = QStringLiteral("ADMIN");
        User_Sets() = TUser_Sets();
        User_Sets().security.accessLevel = 10;
        DrawDedarHooks().ZakazShkafs = RunZakazShkafs;
    }

    ~OrdersTest() override {
        host.reset();  // closes the windows left open
        DrawDedarHooks() = TDrawDedarHooks{.ZakazShkafs = StandInZakazShkafs};
        ReleaseIni_DBs();
        IniDBFileName.clear();
        UserProg = {};
        User_Sets() = TUser_Sets();
        for (TSQLClientDataSet* ds : {&dmDedar().itWhoPrin, &dmDedar().itTochk, &dmDedar().itSyst}) ds->Close();
        main->close();
        qunsetenv("DEDAR_HOME");
        ResetProgramFolder();
    }

    // Runs a statement through a connection of its own (another workstation); "?" are the
    // values in order.
    void Exec(const QString& sql, const QVariantList& values = {}) {
        auto other = demo.open(QStringLiteral("dedar.fdb"));
        SqlQuery q(other.get());
        q.SetSQL(Named(sql));
        for (int i = 0; i < values.size(); ++i) q.ParamByName(QStringLiteral("P%1").arg(i)).value = values[i];
        q.ExecSQL();
        q.Close();
        other->close();
    }
    // The first column of every row of a query, as text joined by blanks.
    QString Column(const QString& sql, const QVariantList& values = {}) {
        auto other = demo.open(QStringLiteral("dedar.fdb"));
        SqlQuery q(other.get());
        q.SetSQL(Named(sql));
        for (int i = 0; i < values.size(); ++i) q.ParamByName(QStringLiteral("P%1").arg(i)).value = values[i];
        q.Open();
        QStringList out;
        for (; !q.Eof(); q.Next()) out << (q.FieldAt(0).IsNull() ? QStringLiteral("<null>") : q.FieldAt(0).AsString());
        q.Close();
        other->close();
        return out.join(u' ');
    }

    // Runs `step` once the next modal window of class W is up (from inside its event loop).
    template <class W>
    static void WhenModal(std::function<void(W&)> step) {
        QTimer::singleShot(0, [step] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* found = qobject_cast<W*>(w); found && found->isVisible()) return step(*found);
            ADD_FAILURE() << "no modal " << W::staticMetaObject.className();
        });
    }

    DemoSet demo;
    std::unique_ptr<SqlConnection> main;
    std::unique_ptr<MdiHost> host = std::make_unique<MdiHost>();
    ScopedRecordingDialogs dialogs;

private:
    static QString Named(QString sql) {
        for (int i = 0, at = 0; (at = sql.indexOf(u'?', at)) >= 0; ++i) sql.replace(at, 1, QStringLiteral(":P%1").arg(i));
        return sql;
    }
};
