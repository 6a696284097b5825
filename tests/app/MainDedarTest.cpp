// The main cabinet window: the print entries follow the grid focus of the active child
// window; the session information entry has its window; the menu is kept in "dedar.dfm";
// governed windows are refused to a user without the right whichever way they are reached.
#include "app/MainDedar.h"
#include "lib/CustomizeBars.h"
#include "lib/MDIChildBase.h"
#include "app/dmApp.h"
#include "platform/grid/DBGridEh.h"
#include "SessionFixture.h"
#include "tests/fixtures/MdiHost.h"
#include "tests/fixtures/RecordingDialogs.h"

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QLineEdit>
#include <QMenuBar>
#include <QToolBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

namespace {

class TfmGridAndEdit : public TMDIChildBase {
    Q_OBJECT
public:
    explicit TfmGridAndEdit(QWidget* owner) : TMDIChildBase(owner), grid(new DBGridEh(this)), edit(new QLineEdit(this)) {
        auto* l = new QVBoxLayout(this);
        l->addWidget(grid);
        l->addWidget(edit);
    }
    DBGridEh* grid;
    QLineEdit* edit;
};

TEST_F(SessionFixture, PrintEntriesFollowTheGridFocus) {
    ScopedRecordingDialogs rec;
    TdmApps apps;
    auto* main = new TfmMainDedar(nullptr, Owner());
    main->rteBoot->stop();  // no login here
    main->show();
    QAction* print = apps.Action("acFilePrintTable");
    QAction* view = apps.Action("acFileViewTable");
    main->rteStatTimer();
    EXPECT_FALSE(print->isEnabled());  // no child window
    auto* w = TMDIChildBase::Create<TfmGridAndEdit>(main);
    main->mdiArea->setActiveSubWindow(w->SubWindow());
    w->grid->setFocus();
    main->rteStatTimer();
    EXPECT_TRUE(print->isEnabled());
    EXPECT_TRUE(view->isEnabled());
    w->edit->setFocus();
    main->rteStatTimer();
    EXPECT_FALSE(print->isEnabled());
    EXPECT_FALSE(view->isEnabled());

    EXPECT_TRUE(main->Windows.Has("acInfoDedar"));
    main->mdiArea->closeAllSubWindows();
    MdiHost::FlushDeletes();
    delete main;
}

TfmMainDedar* NewMain(QObject* owner) {
    auto* main = new TfmMainDedar(nullptr, owner);
    main->rteBoot->stop();  // no login here
    main->show();
    return main;
}

QStringList ToolBarNames(const TfmMainDedar* main) {
    QStringList names;
    for (QAction* a : main->ActionToolBar4->actions()) names << a->objectName();
    return names;
}

QByteArray ReadFile(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFile(const QString& name, const QByteArray& bytes) {
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Closes through the exit question, answered Yes, and lets the window free itself.
void CloseMain(TfmMainDedar* main, ScopedRecordingDialogs& rec) {
    rec->answers = {true};
    EXPECT_TRUE(main->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(SessionFixture, MenuLayoutIsKeptInDedarDfm) {
    ScopedRecordingDialogs rec;
    TdmApps apps;
    const QString file = TfmMainDedar::LayoutFile();
    QFile::remove(file);

    auto* main = NewMain(Owner());  // no file: the built-in layout
    QStringList menus;
    for (QAction* a : main->ActionMainMenuBar1->actions()) menus << a->text();
    EXPECT_EQ(menus, (QStringList{"Файл", "Заказы", "&3D", "&2D", "Настройки", "Администрирование", "Дополнительно",
                                  "Настройка", "Окна", "Помощь"}));
    const QStringList builtIn = ToolBarNames(main);
    EXPECT_EQ(builtIn, (QStringList{"aInsertRec", "aDelRec", "aSaveRec", "aRefreshData", "aCancelRec", "aViewFields",
                                    "aReconnect"}));
    main->amSklad->Layout("ActionToolBar4")->Items << "aFirstRec";
    CloseMain(main, rec);
    ASSERT_TRUE(ReadFile(file).startsWith("object amSklad: TActionManager"));

    main = NewMain(Owner());  // read back at start
    EXPECT_EQ(ToolBarNames(main), QStringList(builtIn) << "aFirstRec");
    delete main;

    // The emergency end writes nothing.
    const QByteArray before = ReadFile(file);
    main = NewMain(Owner());
    main->amSklad->Layout("ActionToolBar4")->Items.clear();
    main->acKillProg->trigger();
    CloseMain(main, rec);
    EXPECT_EQ(ReadFile(file), before);

    // A damaged file is passed over in silence: the built-in layout stays.
    WriteFile(file, "OBJECT amSklad: TActionManager\n  Nonsense = (\n");
    main = NewMain(Owner());
    EXPECT_EQ(ToolBarNames(main), builtIn);
    EXPECT_TRUE(rec->errors.isEmpty());
    delete main;
}

// The customise dialog changes the layouts; the bars follow them.
TEST_F(SessionFixture, CustomiseDialogMovesCommandsBetweenBars) {
    ScopedRecordingDialogs rec;
    TdmApps apps;
    auto* main = NewMain(Owner());
    {
        TCustomizeBarsDlg dialog(main->amSklad, "ActionMainMenuBar1");
        ASSERT_EQ(dialog.cbBars->itemText(0), "Панель инструментов");
        dialog.lbItems->setCurrentRow(0);
        dialog.btRemove->click();  // aInsertRec
        dialog.lbItems->setCurrentRow(dialog.lbItems->count() - 1);
        const auto found = dialog.lbCommands->findItems("Калькулятор", Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        dialog.lbCommands->setCurrentItem(found[0]);
        dialog.btAdd->click();
        dialog.btUp->click();
        dialog.cbBars->setCurrentIndex(dialog.cbBars->findText("Файл"));
        dialog.lbItems->setCurrentRow(0);
        dialog.btSeparator->click();
    }
    main->RenderBars();
    EXPECT_EQ(ToolBarNames(main), (QStringList{"aDelRec", "aSaveRec", "aRefreshData", "aCancelRec", "aViewFields",
                                               "aCalc", "aReconnect"}));
    EXPECT_EQ(main->amSklad->Layout("ActionMainMenuBar1")->Sub("miFile")->Items.mid(0, 3),
              (QStringList{"aFileLogin", "-", "-"}));
    delete main;
}

// Both lists show their longest caption whole, without a horizontal scroll bar.
TEST_F(SessionFixture, CustomiseDialogListsAreWideEnoughForTheirCaptions) {
    TdmApps apps;
    auto* main = NewMain(Owner());
    {
        auto* longest = new QAction(QStringLiteral("Очень длинное название команды для проверки ширины"), main);
        longest->setObjectName(QStringLiteral("acLongest"));
        main->amSklad->AddNamed(longest);
        TCustomizeBarsDlg dialog(main->amSklad, "ActionMainMenuBar1");
        dialog.show();
        QApplication::processEvents();
        for (QListWidget* list : {dialog.lbItems, dialog.lbCommands})
            EXPECT_GE(list->viewport()->width(), list->sizeHintForColumn(0)) << list->objectName().toStdString();
    }
    delete main;
}

TEST_F(SessionFixture, GovernedWindowIsRefusedThroughTheMenu) {
    ScopedRecordingDialogs rec;
    TdmApps apps;
    User_Sets().security.accessLevel = 35;  // the books, not the firm
    auto* main = NewMain(Owner());
    int firm = 0, systems = 0;
    main->RegisterWindow("acSetsSFirma", [&] { ++firm; });
    main->RegisterWindow("acSetsSSystem", [&] { ++systems; });
    main->ApplyUserRights();
    QAction* aOurFirm = main->amSklad->Find("aOurFirm");
    QAction* aSystems = main->amSklad->Find("aSystems");
    EXPECT_FALSE(aOurFirm->isEnabled());
    ASSERT_TRUE(aSystems->isEnabled());
    aSystems->trigger();
    EXPECT_EQ(systems, 1);

    aOurFirm->trigger();  // disabled: nothing
    EXPECT_TRUE(rec->errors.isEmpty());
    aOurFirm->setEnabled(true);  // a stale entry, a shortcut, a script: the window still refuses
    aOurFirm->trigger();
    main->NamedAction("acSetsSFirma")->trigger();
    EXPECT_EQ(firm, 0);
    EXPECT_EQ(rec->errors, (QStringList{"У Вас не хватает прав!", "У Вас не хватает прав!"}));

    // The period windows are hooked in, for every user: no right governs them.
    for (const char* entry : {"aSpisokZakaz", "aRashod", "aStatistic", "aRealizDedar", "aArhRash", "aArhZakaz"})
        EXPECT_TRUE(main->amSklad->Find(entry)->isEnabled()) << entry;
    // The searches and the price lists are hooked in; the price lists are governed like the books.
    EXPECT_TRUE(main->amSklad->Find("aSearchZakaz")->isEnabled());
    EXPECT_TRUE(main->amSklad->Find("aSearchEskiz")->isEnabled());
    EXPECT_TRUE(main->amSklad->Find("aPriseList")->isEnabled());
    // The 3D entries are disabled; their handlers answer that this build has no 3D.
    EXPECT_FALSE(main->amSklad->Find("aGraphEditor")->isEnabled());
    rec->errors.clear();
    main->NamedAction("ac3DGraphRed")->trigger();
    EXPECT_EQ(rec->errors, QStringList{"В этой сборке этафункция отключена!"});
    delete main;
}

}  // namespace

#include "MainDedarTest.moc"
