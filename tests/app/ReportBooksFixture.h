#pragma once
// The report administration windows on a fresh copy of the demo set, as after the
// administrator's login: the report-metadata module connected, the settings database of the
// window keepers, an MDI area, and the dialogs recorded. The demo metadata: folders 1
// "Отчёты" and its child 2 "Эскизы" holding templates 1 and 2; default reports 1 and 2 of
// module 49 under folder 1; module 49 in folder 1; action 1; languages "Ru" and "Ua".
#include "app/dmMetaData.h"
#include "lib/AppConsts.h"
#include "lib/MDIChildBase.h"
#include "platform/data/DataSet.h"
#include "tests/fixtures/ShownValues.h"
#include "tests/app/SessionFixture.h"
#include "tests/fixtures/MdiHost.h"
#include "tests/fixtures/RecordingDialogs.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTimer>
#include <functional>
#include <memory>

class ReportBooksTest : public SessionFixture {
protected:
    ReportBooksTest() {
        DBInfo.ProgDir = Demo().folder();
        DBInfo.MetaDataDB = Demo().file(QStringLiteral("reports.fdb"));
        IniDBFileName = Demo().file(QStringLiteral("settings.fdb"));
        UserProg.UserName = QStringLiteral("admin");
        UserProg.DBUserName = QStringLiteral("SYSDBA");
        User_Sets().security.adminAllModules = true;
        meta = &CreateDmMetaDatas(Owner());
        meta->ConnectMetaData();
        host = std::make_unique<MdiHost>();
    }
    ~ReportBooksTest() override { host.reset(); }

    // Statements on the report metadata as another workstation.
    void Meta(const QString& sql, const QVariantList& values = {}) { Exec(QStringLiteral("reports.fdb"), sql, values); }
    // The first column of every row, as text joined by blanks ("<null>" for NULL).
    QString Column(const QString& sql) {
        auto c = Demo().open(QStringLiteral("reports.fdb"));
        QSqlQuery q(c->database());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        QStringList out;
        while (q.next()) out << (q.value(0).isNull() ? QStringLiteral("<null>") : q.value(0).toString());
        return out.join(u' ');
    }
    // The values of one field over the rows the dataset holds, in their order, joined by blanks.
    static QString Shown(DataSet& d, const QString& field) { return ShownValues(d, field); }
    template <class W>
    W* Settle(W* window) {
        QApplication::processEvents();
        return window;
    }
    // Runs `step` once the next modal window of class W is up (from inside its event loop);
    // a failure when none came up, unless `expected` is off.
    template <class W>
    static void WhenModal(std::function<void(W&)> step, bool expected = true) {
        QTimer::singleShot(0, [step, expected] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* found = qobject_cast<W*>(w); found && found->isVisible() && found->isModal()) return step(*found);
            if (expected) ADD_FAILURE() << "no modal " << W::staticMetaObject.className();
        });
    }

    ScopedRecordingDialogs dialogs;
    TdmMetaDatas* meta = nullptr;
    std::unique_ptr<MdiHost> host;
};
