#pragma once
// The program's main window with the shared actions, on a fresh demo folder, and a child
// window with a grid over a small book in memory (and a line edit below it). The session's
// rights are an administrator's unless a test sets others.
#include "app/MainDedar.h"
#include "app/dmApp.h"
#include "app/dmSecur.h"
#include "lib/MDIChildBase.h"
#include "lib/UserSets.h"
#include "platform/data/DataSet.h"
#include "platform/grid/DBGridEh.h"
#include "tests/app/SessionFixture.h"
#include "tests/fixtures/MdiHost.h"
#include "tests/fixtures/RecordingDialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>
#include <QVBoxLayout>

// ID, NAME; three rows.
class TBook : public DataSet {
public:
    TBook() {
        AddField("ID", FieldType::Integer);
        AddField("NAME", FieldType::String, 20);
        Open();
        for (int id : {1, 2, 3}) {
            Append();
            FieldByName("ID").SetValue(id);
            FieldByName("NAME").SetValue(QStringLiteral("Книга %1").arg(id));
            Post();
        }
        First();
    }
};

class TfmBook : public TMDIChildBase {
    Q_OBJECT
public:
    explicit TfmBook(QWidget* owner) : TMDIChildBase(owner), grid(new DBGridEh(this)), edit(new QLineEdit(this)) {
        setWindowTitle(QStringLiteral("Книги"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(grid);
        layout->addWidget(edit);
        grid->SetDataSet(&book);
        grid->SetMultiSelect(true);
        if (dmApps()) dmApps()->AttachGridPopup(grid);
    }
    ~TfmBook() override { grid->SetDataSet(nullptr); }
    TBook book;
    DBGridEh* grid;
    QLineEdit* edit;
};

class MainWindowFixture : public SessionFixture {
protected:
    MainWindowFixture() : apps(std::make_unique<TdmApps>()) {
        // The demo administrator's session, as a login leaves it.
        SetUserProg(QStringLiteral("admin"), QString::fromLatin1(DemoSet::kAdminPassword), QString());
        ReadDefaultDataBase(QString::fromLatin1(kDataBaseListFile));
        IniDBFileName = DBInfo.IniDB;
        User_Sets().security.accessLevel = 0;
        User_Sets().security.adminAllModules = true;
        main = new TfmMainDedar(nullptr, Owner());
        main->rteBoot->stop();  // no login here
        main->show();
        QApplication::setActiveWindow(main);
        main->ApplyUserRights();
    }
    ~MainWindowFixture() override {
        main->mdiArea->closeAllSubWindows();
        MdiHost::FlushDeletes();
        delete main;
        apps.reset();
        User_Sets().security.ResetToDefaults();
    }

    // Opens the book window and gives its grid the focus.
    TfmBook* OpenBook() {
        auto* book = TMDIChildBase::Create<TfmBook>(main);
        main->mdiArea->setActiveSubWindow(book->SubWindow());
        book->grid->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == book->grid; }));
        main->UpdateActionStates();
        return book;
    }

    ScopedRecordingDialogs rec;
    std::unique_ptr<TdmApps> apps;
    TfmMainDedar* main = nullptr;
};
