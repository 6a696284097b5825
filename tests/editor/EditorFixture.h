#pragma once
// Sketch editors on a fresh copy of the demo database set, as after the administrator's
// login (the demo account ADMIN): the main and catalogue connection, the script host with the firm script run, the
// settings database of the window keepers, and the set's folder as the program's folder
// (layout and cache files). Windows live in an MDI area of the test; a second connection
// stands for another workstation.
#include "editor/DrawDedar.h"
#include "editor/ObjInspectorWindow.h"
#include "editor/TalMultiImage.h"
#include "lib/AppConsts.h"
#include "lib/ProgramFolder.h"
#include "lib/UserProg.h"
#include "lib/store/Ini_SaveLoad_DB.h"
#include "model/FirmDedarSets.h"
#include "model/ModelDedar.h"
#include "model/db/TdmDedar.h"
#include "platform/data/SqlQuery.h"
#include "script/host/DedarCompilers.h"
#include "script/host/ScriptCache.h"
#include "tests/fixtures/MdiHost.h"
#include "tests/fixtures/RecordingDialogs.h"
#include "tests/fixtures/db/DemoSet.h"
#include "tests/fixtures/db/TestDatabase.h"

#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

// The demo sketches: the two-section wardrobe and the larger one.
inline const QDateTime kSmallDate(QDate(2024, 1, 25), QTime(11, 0));
inline constexpr int kSmallDocN = 1;
inline const QDateTime kLargeDate(QDate(2024, 3, 1), QTime(12, 0));
inline constexpr int kLargeDocN = 2;

class EditorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterDedarScriptNames();
        InstallDedarScriptHost();
    }

    EditorTest() {
        qputenv("DEDAR_HOME", demo.folder().toUtf8());
        ResetProgramFolder();
        ResetScriptCache();
        // The administrator's account, whose privileges the engine checks as the program meets them.
        main = demo.open(QStringLiteral("dedar.fdb"), QStringLiteral("ADMIN"));
        SetDedarConnections(main.get(), main.get());
        dmDedar().ReopenFirm();
        StartFirmDedarSets(dmDedar().FirmScript());
        IniDBFileName = demo.file(QStringLiteral("settings.fdb"));
        UserProg.UserName = QStringLiteral("admin");
        UserProg.DBUserName = QStringLiteral("ADMIN");
        User_Sets() = TUser_Sets();
        User_Sets().security.canChangeSystemBooks = true;
        DrawDedarHooks().ZakazShkafs = [this](TfmDrawDedar&) { return zakazAnswer; };
    }

    ~EditorTest() override {
        host.reset();  // closes the windows left open (answering No to the save question)
        DrawDedarHooks() = TDrawDedarHooks{.ZakazShkafs = StandInZakazShkafs};
        ReleaseIni_DBs();
        IniDBFileName.clear();
        UserProg = {};
        User_Sets() = TUser_Sets();
        // No later test in this process may reach the connection closed here.
        SetDedarConnections(nullptr, nullptr);
        main->close();
        qunsetenv("DEDAR_HOME");
        ResetProgramFolder();
    }

    // A new editor on a stored sketch; null when the window closed itself.
    TfmDrawDedar* Open(const QDateTime& docDate, int docN) {
        QPointer<TfmDrawDedar> w = TMDIChildBase::Create<TfmDrawDedar>(&host->window);
        w->SelDedarProj(false, docN, docDate);
        MdiHost::FlushDeletes();
        return w.data();
    }
    TfmDrawDedar* OpenSmall() { return Open(kSmallDate, kSmallDocN); }
    TfmDrawDedar* OpenLarge() { return Open(kLargeDate, kLargeDocN); }
    // Answers the next object inspector that shows: "Выбрать", or "Отмена".
    static void AnswerInspector(bool ok = true) {
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, ok] {
            if (!fmDedarObjInspectors || !fmDedarObjInspectors->isVisible()) return;
            (ok ? fmDedarObjInspectors->bbVibor : fmDedarObjInspectors->bbCancel)->click();
            timer->deleteLater();
        });
        timer->start();
    }
    // Closes the editor as the user does; true when it closed.
    static bool Close(TfmDrawDedar* w) {
        QPointer<TfmDrawDedar> alive(w);
        w->SubWindow() ? w->SubWindow()->close() : w->close();
        MdiHost::FlushDeletes();
        return alive.isNull();
    }

    // Runs a statement as SYSDBA on the main database through a connection of its own:
    // another workstation.
    void Exec(const QString& sql, const QVariantList& values = {}) {
        auto other = demo.open(QStringLiteral("dedar.fdb"));
        SqlQuery q(other.get());
        QString named = sql;  // each "?" becomes the parameter :P<i>
        for (int i = 0, at = 0; (at = named.indexOf(u'?', at)) >= 0; ++i) named.replace(at, 1, QStringLiteral(":P%1").arg(i));
        q.SetSQL(named);
        for (int i = 0; i < values.size(); ++i) q.ParamByName(QStringLiteral("P%1").arg(i)).value = values[i];
        q.ExecSQL();
        other->close();
    }
    // The stored blob and mark of a sketch, read through a connection of its own.
    std::pair<QString, QByteArray> Stored(const QDateTime& docDate, int docN) {
        auto other = demo.open(QStringLiteral("dedar.fdb"));
        SqlQuery q(other.get());
        q.SetSQL(QStringLiteral("select COMPRESSION, MODELSHKAF from ZAKAZ where DOCDATE=:D and DOCN=:N"));
        q.ParamByName(QStringLiteral("D")).value = docDate;
        q.ParamByName(QStringLiteral("N")).value = docN;
        q.Open();
        std::pair<QString, QByteArray> row;
        if (!q.IsEmpty())
            row = {q.FieldByName(QStringLiteral("COMPRESSION")).AsString(), q.FieldByName(QStringLiteral("MODELSHKAF")).AsBytes()};
        q.Close();
        other->close();
        return row;
    }

    DemoSet demo;
    std::unique_ptr<SqlConnection> main;
    std::unique_ptr<MdiHost> host = std::make_unique<MdiHost>();
    ScopedRecordingDialogs dialogs;
    bool zakazAnswer = true;  // the "Заказ" dialog of a new sketch
};
