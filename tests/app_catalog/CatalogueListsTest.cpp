// The plain books of the catalogue: materials, door types, door systems, events, element
// actions with their chooser, and the firm row.
#include "app/ActionElems.h"
#include "app/FirmDedar.h"
#include "app/Mat.h"
#include "app/ScriptEdit.h"
#include "app/Syst.h"
#include "platform/grid/DBGridEh.h"
#include "tests/app_catalog/CatalogueFixture.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace {

// Drives the one-list books through their datasets and widgets, then reads the tables back with
// SQL, so a test passes on what was stored and not on what a window shows. In the book tests a
// change is left pending and close() has to store or drop it; the event loop runs before the
// query. The action chooser works the other way round: its key presses are registered first, and
// SelectAction then runs the window and hands back a result and a filled record.
class CatalogueListsTest : public CatalogueTest {};

TEST_F(CatalogueListsTest, ANewRowWithoutItsNameIsDroppedAtCloseANamedOneStored) {
    struct Case {
        const char* table;
        const char* name;
        // Wraps one instantiation of AddAndClose, so that books of different classes fit into one
        // array and share the loop below.
        std::function<void(std::function<void(TfmCatalogueList&)>)> addAndClose;
        // True where the test has to type the key into field 0 itself; in the other books the key
        // is left alone.
        bool typedKey;
    };
    const Case cases[] = {
        {"MAT", "NAMEMAT", [this](auto f) { AddAndClose<TfmMat>(f); }, true},
        {"TYPEDOOR", "TYPEDOOR", [this](auto f) { AddAndClose<TfmTypeDoorDedar>(f); }, true},
        {"SYST", "SYSTNAME", [this](auto f) { AddAndClose<TfmSyst>(f); }, false},
        {"EVENTSHKAF", "EVENTNAME", [this](auto f) { AddAndClose<TfmEventDedar>(f); }, false},
        {"ACTELEM", "ACTELEMNAME", [this](auto f) { AddAndClose<TfmActionElems>(f); }, false},
    };
    for (const Case& c : cases) {
        const QString count = QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.table);
        const int before = Column(count).toInt();
        // In this pass the name stays empty. Even a row with key 77 typed in must not count as
        // filled, so the table keeps its old count.
        c.addAndClose([&](TfmCatalogueList& book) {
            if (c.typedKey) book.itList.FieldAt(0).SetAsInteger(77);
        });
        EXPECT_EQ(Column(count).toInt(), before) << c.table;
        // Key 77 is free to be used again because the row of the first pass was dropped. With the
        // name set, the same steps add exactly one row.
        c.addAndClose([&](TfmCatalogueList& book) {
            if (c.typedKey) book.itList.FieldAt(0).SetAsInteger(77);
            book.itList.FieldByName(c.name).SetAsString("Новое");
        });
        EXPECT_EQ(Column(count).toInt(), before + 1) << c.table;
    }
    // Generated keys are the next over the table.
    EXPECT_EQ(Column("SELECT MAX(ENVENTSHKAFID) FROM EVENTSHKAF"), "8");
    // A field nobody typed into is stored as NULL, which Column gives back as "<null>", and not as
    // an empty string.
    EXPECT_EQ(Column("SELECT EVENTCOMMENT FROM EVENTSHKAF WHERE ENVENTSHKAFID = 8"), "<null>");
}

TEST_F(CatalogueListsTest, AScriptTypedOnTheScriptPageIsStoredWhenTheWindowCloses) {
    auto* first = Open<TfmSyst>();
    auto* second = Open<TfmSyst>();  // each call opens a window of its own
    EXPECT_NE(first, second);
    second->close();
    first->itSyst.Locate("SYSTID", 2);
    first->pcPages->setCurrentIndex(1);
    first->dseSystem->setPlainText("begin SysParam.OtstDoor := 3; end;");
    // Nothing here posts the row, so closing the window alone has to carry the editor's text into
    // SYST.
    first->close();
    QApplication::processEvents();
    EXPECT_EQ(Column("SELECT SYSSCRIPT FROM SYST WHERE SYSTID = 2"), "begin SysParam.OtstDoor := 3; end;");

    // An event's description is typed on its script page.
    auto* events = Open<TfmEventDedar>();
    events->itEventDedar.Locate("ENVENTSHKAFID", 4);
    // The same editor member feeds another column here: its text ends up in EVENTCOMMENT.
    events->dseSystem->setPlainText("Новое описание");
    events->close();
    QApplication::processEvents();
    EXPECT_EQ(Column("SELECT EVENTCOMMENT FROM EVENTSHKAF WHERE ENVENTSHKAFID = 4"), "Новое описание");
}

TEST_F(CatalogueListsTest, TheActionChooserChoosesClearsAndRefusesAnEmptyList) {
    struct Case {
        int startId;
        std::function<void(TfmActionElems&)> press;
        int result;
        int id;
        QString name;
    };
    // The start id is the action the chooser is asked to open on. Id 99 matches no action, so OK
    // returns the first row, id 1. Clearing also answers mrOk, but with id -1 and an empty name,
    // so a caller has to look at the id to tell a cleared action from a chosen one.
    const Case cases[] = {
        {8, [](TfmActionElems& a) { a.acOk->trigger(); }, mrOk, 8, "Верхняя направляющая"},
        {99, [](TfmActionElems& a) { a.acOk->trigger(); }, mrOk, 1, "Материал стенки"},  // stays on the first
        {8, [](TfmActionElems& a) { a.bbClear->click(); }, mrOk, -1, ""},
        {8, [](TfmActionElems& a) { a.acCancel->trigger(); }, mrCancel, 8, "мой"},
    };
    for (const Case& c : cases) {
        // The name "мой" belongs to none of the actions expected here, so it shows whether the
        // chooser wrote to the record: OK on id 8 replaces it, cancelling leaves it.
        TActionInfo info{c.startId, "мой"};
        auto* chooser = TMDIChildBase::CreateManiWin<TfmActionElems>(&host->window, true);
        WhenModal<TfmActionElems>([&](TfmActionElems& a) { c.press(a); });
        EXPECT_EQ(chooser->SelectAction(info), c.result) << c.startId;
        if (c.result == mrOk) {
            EXPECT_EQ(info.ActElemID, c.id);
        }
        EXPECT_EQ(info.ActElemName, c.result == mrOk ? c.name : QString("мой"));
    }

    Exec("DELETE FROM ACTELEM");
    TActionInfo info;
    auto* chooser = TMDIChildBase::CreateManiWin<TfmActionElems>(&host->window, true);
    // With no actions left, OK and clear each report their own error and leave the window open.
    // The cancel at the end is what lets SelectAction return.
    WhenModal<TfmActionElems>([this](TfmActionElems& a) {
        a.acOk->trigger();
        a.bbClear->click();
        EXPECT_EQ(dialogs->errors, (QStringList{TfmActionElems::kNoAction, TfmActionElems::kNoActionToClear}));
        a.acCancel->trigger();
    });
    EXPECT_EQ(chooser->SelectAction(info), mrCancel);
}

TEST_F(CatalogueListsTest, TheFirmRowShowsItsLogoAndKeepsItsScript) {
    // The sides differ, so a picture that is turned or scaled to a square would fail the size
    // check.
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    logo.save(&buffer, "PNG");
    // The logo has to be in the row before the window opens and loads it.
    Exec("UPDATE FIRM SET LOGOF = ?", {png});
    auto* firm = Open<TfmFirmShkafs>();
    EXPECT_EQ(firm->imLogoF->pixmap().size(), QSize(40, 20));
    EXPECT_FALSE(firm->edNameF->text().isEmpty());
    firm->pcFirm->setCurrentIndex(1);
    firm->dseSetsF->setPlainText(firm->dseSetsF->toPlainText() + "\n// проверено");
    firm->close();
    QApplication::processEvents();
    EXPECT_TRUE(Column("SELECT FIRMSCRIPT FROM FIRM").endsWith("// проверено"));
    // Storing the script must not write the picture back in another encoding; a changed byte count
    // would show it.
    EXPECT_EQ(Column("SELECT OCTET_LENGTH(LOGOF) FROM FIRM").toInt(), png.size());  // the logo untouched
}

}  // namespace
