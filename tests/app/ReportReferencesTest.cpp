// The books a default report is bound through: "Модули" (by folder, numbered, and its chooser
// with "Пусто"), "Справочник действий" and "Справочник языков" (read-only for a user who is
// no administrator), and the main menu's entries of the report administration.
#include "app/AdmModules.h"
#include "app/Langs.h"
#include "app/ScriptEdit.h"
#include "app/SpravAction.h"
#include "lib/tree/TDBTreeAvtomat.h"
#include "platform/grid/DBGridEh.h"
#include "tests/app/ReportBooksFixture.h"
#include "tests/fixtures/Screenshots.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Drives the three reference windows through their two uses. As ordinary windows, the books get a
// row appended and posted, and a separate SELECT checks what was stored. As choosers, they are
// built anew for each pass and given a record holding the starting key. The WhenModal handler has
// to be in place before the Choose call, since that call returns only after the handler has
// pressed a button; the record is checked afterwards.
class ReportReferences : public ReportBooksTest {};

TEST_F(ReportReferences, ModulesByFolderNumberedAndTheirChooser) {
    TfmAdmModules* w = Settle(OpenAdmModules(&host->window));
    EXPECT_EQ(OpenAdmModules(&host->window), w);  // one window from the menu
    EXPECT_EQ(Shown(w->itModules, "MODULEID"), "49");
    EXPECT_EQ(w->lbCount->text(), "Количество модулей: 1");
    SaveScreenshot(*w->SubWindow(), "modules");
    // The new row takes the folder selected in the tree, here 1, already at Append. Its number
    // comes with the post: 49 is the one module present, so the new one is stored as 50.
    w->itModules.Append();
    EXPECT_EQ(w->itModules.FieldByName("MODULETREEID").AsInteger(), 1);
    w->itModules.FieldByName("MODULENAME").SetAsString("Журнал заказов");
    w->itModules.Post();
    EXPECT_EQ(Column("SELECT MODULEID || ' ' || MODULETREEID FROM MODULES WHERE MODULENAME = 'Журнал заказов'"), "50 1");
    // Without a selected folder a new module has folder -1.
    w->tvTreeFirm->setCurrentItem(nullptr);
    w->itModules.Append();
    EXPECT_EQ(w->itModules.FieldByName("MODULETREEID").AsInteger(), -1);
    w->itModules.Cancel();

    // Starting at 49, OK returns 49 and "Пусто" returns -1. Starting at 77, which no module has,
    // reports an error but does not close the chooser: the handler moves to 49 and OK returns
    // that.
    const struct {
        int start;
        bool empty;
        int result;
        const char* error;
    } cases[] = {{49, false, 49, nullptr}, {49, true, -1, nullptr}, {77, false, 49, "Не найден модуль"}};
    for (const auto& c : cases) {
        // The recorder outlives the passes, so without this an error from one case would be
        // compared in the next.
        dialogs->errors.clear();
        auto* chooser = TMDIChildBase::CreateManiWin<TfmAdmModules>(&host->window, true);
        WhenModal<TfmAdmModules>([&c](TfmAdmModules& m) {
            SaveScreenshot(m, "modules-chooser");
            m.itModules.Locate("MODULEID", 49);
            c.empty ? m.bbEmpty->click() : m.acOk->trigger();
        });
        TModulesInfo info{.ModuleID = c.start};
        // "Пусто" ends with mrOk as well, so a caller tells "none chosen" by the id -1, not by the
        // modal result.
        ASSERT_EQ(chooser->ChooseModule(info), mrOk) << c.start;
        EXPECT_EQ(info.ModuleID, c.result) << c.start;
        EXPECT_EQ(dialogs->errors, c.error ? QStringList{c.error} : QStringList()) << c.start;
    }
}

TEST_F(ReportReferences, ActionsAreNumberedAndChosenOrNone) {
    auto* w = Settle(TMDIChildBase::Create<TfmSpravAction>(&host->window));
    w->itActions.Append();
    w->itActions.FieldByName("ACTIONNAME").SetAsString("Печать заказа");
    w->itActions.Post();
    // Nobody typed the number: posting assigned 2, and the chooser passes below start from it.
    EXPECT_EQ(Column("SELECT ACTIONID FROM ACTIONREP WHERE ACTIONNAME = 'Печать заказа'"), "2");

    for (bool empty : {false, true}) {
        auto* chooser = TMDIChildBase::CreateManiWin<TfmSpravAction>(&host->window, true);
        TSpravActionID info{.ActionID = 2};
        WhenModal<TfmSpravAction>([empty](TfmSpravAction& a) {
            EXPECT_EQ(a.itActions.FieldByName("ACTIONID").AsInteger(), 2);  // on the record's action
            empty ? a.bbEmpty->click() : a.acOk->trigger();
        });
        ASSERT_EQ(chooser->ChooseAction(info), mrOk);
        EXPECT_EQ(info.ActionID, empty ? -1 : 2);
        EXPECT_EQ(info.ActionName, empty ? "" : "Печать заказа");
    }
}

TEST_F(ReportReferences, LanguagesAreReadOnlyForAClerkAndChosenOrNone) {
    // The right is taken away before the window is created.
    User_Sets().security.adminAllModules = false;
    auto* clerk = TMDIChildBase::CreateManiWin<TfmLangs>(&host->window, false, &meta->cnMetaData);
    Settle(clerk);
    EXPECT_EQ(Shown(clerk->itLangs, "LANGID"), "Ru Ua");
    EXPECT_FALSE(clerk->itLangs.CanModify());
    EXPECT_TRUE(clerk->deBrows->ReadOnly());
    EXPECT_TRUE(clerk->dseSettings->isReadOnly());
    // The dataset itself must refuse the row; read-only controls alone would still let code append
    // one.
    EXPECT_ANY_THROW(clerk->itLangs.Append());
    clerk->close();

    // This right alone makes the book editable: adminAllModules is still false from the clerk's
    // part.
    User_Sets().security.adminSklad = true;
    auto* admin = Settle(TMDIChildBase::CreateManiWin<TfmLangs>(&host->window, false, &meta->cnMetaData));
    admin->itLangs.Append();
    admin->itLangs.FieldByName("LANGID").SetAsString("En");
    admin->itLangs.FieldByName("LANGNAME").SetAsString("Английский");
    // Typed into the text editor rather than set on the field, so the SELECT below also shows that
    // the editor's text reaches LANGSETTINGS with the post.
    admin->dseSettings->setPlainText("Decimal = '.'");
    admin->itLangs.Post();
    EXPECT_EQ(Column("SELECT LANGNAME || ' ' || LANGSETTINGS FROM LANGS WHERE LANGID = 'En'"), "Английский Decimal = '.'");

    for (bool empty : {false, true}) {
        auto* chooser = TMDIChildBase::CreateManiWin<TfmLangs>(&host->window, true, &meta->cnMetaData);
        // Languages have text keys, so "none" comes back as an empty id here, where modules and
        // actions give -1.
        TLangsInfo info{.LangID = "Ua"};
        WhenModal<TfmLangs>([empty](TfmLangs& l) {
            SaveScreenshot(l, "languages-chooser");
            EXPECT_EQ(l.itLangs.FieldByName("LANGID").AsString(), "Ua");
            empty ? l.bbEmpty->click() : l.acOk->trigger();
        });
        ASSERT_EQ(chooser->ChooseLang(info), mrOk);
        EXPECT_EQ(info.LangID, empty ? "" : "Ua");
        EXPECT_EQ(info.LangName, empty ? "" : "Украинский");
    }
}

}  // namespace
