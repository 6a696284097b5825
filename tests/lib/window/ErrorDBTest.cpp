/*
 * Exercises the dictionary that pairs a database error with a readable explanation kept in
 * ERR_NAT. SetError takes the class and text of the error, ShowErrorForm shows the text with its
 * explanation, btEdit changes the explanation in the window only, and btAccept stores it. A stored
 * explanation is found by the next SetError for the same error. The edit dialog is modal, so its
 * answer has to be scheduled before the click that opens it.
 */
#include "lib/window/ErrorDB.h"

#include "lib/window/ErrorFormDB.h"
#include "lib/window/MDIChild.h"
#include "platform/base/Abort.h"
#include "tests/fixtures/RecordingDialogs.h"
#include "tests/lib/window/WindowTestDatabase.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The text has double and single quotes, a line break and "--", which would upset a statement
// built by joining strings, so storing it and finding it again shows that it passes unchanged.
const QString kQuoted = QStringLiteral(
    "violation of PRIMARY or UNIQUE KEY constraint \"PK_FIRMS\" on table \"FIRMS\"\n"
    "Problematic key value is (\"ID\" = 1) -- it's 'quoted'");

// Answers the edit dialog of the next "Редактировать описание" with a text, or cancels it.
void AnswerEditDialog(const QString& text, bool choose) {
    // The zero timer fires in the modal dialog's own event loop. The lambda copies its arguments,
    // as this function has returned by then.
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<TfmEditErrorDB*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialog->meTranslate->setPlainText(text);
        (choose ? dialog->btChoose : dialog->btCancel)->click();
    });
}

class ErrorDBTest : public WindowDatabaseTest {
protected:
    void SetUp() override {
        WindowDatabaseTest::SetUp();
        window = new TMDIChild;  // a window's dictionary, with the window's names
        errors = window->ErrorDB;
        errors->SQLConnect = &Db().connection();
    }
    // The dictionary belongs to the window and goes with it, so only the window is deleted.
    void TearDown() override { delete window; }

    // Null as long as no window has been opened, so tests ask for it after ShowErrorForm.
    TfmErrorFormDB* form() const { return errors->ErrorForm(); }

    TMDIChild* window = nullptr;
    TErrorDB* errors = nullptr;
};

TEST_F(ErrorDBTest, WithoutAConnectionTheMessageIsShownAsRaisedAndNoWindowOpens) {
    errors->SQLConnect = nullptr;
    errors->SetError("EDatabaseError", kQuoted);
    errors->ShowErrorForm();
    EXPECT_EQ(rec->errors, QStringList{kQuoted});
    EXPECT_FALSE(form());
    EXPECT_EQ(errors->MessageDB().MessageNative, " ");
}

TEST_F(ErrorDBTest, AnEditedTextIsStoredWithQuotesAndFoundForTheNextError) {
    errors->SetError("EDatabaseError", kQuoted);
    // A single space, not an empty string, stands for an error that has no stored explanation.
    EXPECT_EQ(errors->MessageDB().MessageNative, " ");
    errors->ShowErrorForm();
    ASSERT_TRUE(form() && form()->isVisible());
    EXPECT_EQ(form()->meStrErr->toPlainText(), kQuoted);
    EXPECT_EQ(form()->meComment->toPlainText(), " ");

    AnswerEditDialog("Такая фирма уже есть", true);
    form()->btEdit->click();
    EXPECT_EQ(form()->meComment->toPlainText(), "Такая фирма уже есть");
    form()->btAccept->click();
    EXPECT_FALSE(form()->isVisible());
    EXPECT_EQ(Db().scalar("SELECT ERRID FROM ERR_NAT").toInt(), 1);  // the first key is 1
    EXPECT_EQ(Db().scalar("SELECT MESSAGE_ERR FROM ERR_NAT").toString(), kQuoted);
    EXPECT_EQ(Db().scalar("SELECT CLASSNAME_ERR FROM ERR_NAT").toString(), "EDatabaseError");

    errors->SetError("EDatabaseError", kQuoted);
    EXPECT_EQ(errors->MessageDB().MessageNative, "Такая фирма уже есть");

    // Corrected later: the same row changes.
    errors->ShowErrorForm();
    AnswerEditDialog("Фирма с таким кодом уже есть", true);
    form()->btEdit->click();
    form()->btAccept->click();
    EXPECT_EQ(Db().scalar("SELECT COUNT(*) FROM ERR_NAT").toInt(), 1);
    EXPECT_EQ(Db().scalar("SELECT MESSAGE_NATIVE FROM ERR_NAT").toString(), "Фирма с таким кодом уже есть");
    EXPECT_TRUE(rec->errors.isEmpty()) << rec->errors.join('\n').toStdString();
}

TEST_F(ErrorDBTest, CancelAndAcceptWithoutAnEditStoreNothing) {
    errors->SetError("EDatabaseError", "lock conflict on no wait transaction");
    errors->ShowErrorForm();
    AnswerEditDialog("Запись занята", true);
    form()->btEdit->click();
    form()->btCancel->click();
    EXPECT_FALSE(form()->isVisible());

    errors->ShowErrorForm();
    // Here the edit is cancelled but the window accepted: the explanation is still the single
    // space, and accepting it unchanged writes no row. The final count covers both halves of the
    // test.
    AnswerEditDialog("Не это", false);  // the edit itself cancelled
    form()->btEdit->click();
    EXPECT_EQ(form()->meComment->toPlainText(), " ");
    form()->btAccept->click();
    EXPECT_EQ(Db().scalar("SELECT COUNT(*) FROM ERR_NAT").toInt(), 0);
}

// The keys of the window: Enter is "Принять", Esc is "Отмена", wherever the focus is.
TEST_F(ErrorDBTest, EnterAcceptsAndEscCancels) {
    errors->SetError("EDatabaseError", "lock conflict on no wait transaction");
    errors->ShowErrorForm();
    AnswerEditDialog("Запись занята", true);
    form()->btEdit->click();
    QTest::keyClick(form()->meStrErr, Qt::Key_Escape);
    EXPECT_FALSE(form()->isVisible());
    EXPECT_EQ(Db().scalar("SELECT COUNT(*) FROM ERR_NAT").toInt(), 0);

    errors->ShowErrorForm();
    AnswerEditDialog("Запись занята", true);
    form()->btEdit->click();
    QTest::keyClick(form()->meComment, Qt::Key_Return);
    EXPECT_FALSE(form()->isVisible());
    EXPECT_EQ(Db().scalar("SELECT MESSAGE_NATIVE FROM ERR_NAT").toString(), "Запись занята");
}

TEST_F(ErrorDBTest, ASecondErrorReplacesTheOpenWindowsContents) {
    // Only "second" has a stored explanation, so the new contents must come from a lookup for the
    // new error and not from the first one.
    Db().exec("INSERT INTO ERR_NAT VALUES (7, 'EDatabaseError', 'second', 'Второе')");
    errors->SetError("EDatabaseError", "first");
    errors->ShowErrorForm();
    TfmErrorFormDB* shown = form();
    errors->SetError("EDatabaseError", "second");
    errors->ShowErrorForm();
    EXPECT_EQ(form(), shown);
    EXPECT_EQ(form()->meStrErr->toPlainText(), "second");
    EXPECT_EQ(form()->meComment->toPlainText(), "Второе");
}

TEST_F(ErrorDBTest, ARefusedStoreIsShownOnceAndTheWindowStaysWithTheText) {
    // The trigger makes an INSERT into ERR_NAT fail while reads still work, so the lookup passes
    // and only the store is refused.
    Db().runScript("CREATE EXCEPTION E_DICT_RO 'dictionary is read-only';\n"
                   "SET TERM ^ ;\n"
                   "CREATE TRIGGER ERR_NAT_RO FOR ERR_NAT BEFORE INSERT AS\n"
                   "BEGIN EXCEPTION E_DICT_RO; END^\n"
                   "SET TERM ; ^\n");
    errors->SetError("EDatabaseError", "first");
    errors->ShowErrorForm();
    AnswerEditDialog("Первое", true);
    form()->btEdit->click();
    form()->btAccept->click();
    // Dropped before the checks, because a failing ASSERT leaves the test at once and the trigger
    // would then stay in the database.
    Db().runScript("DROP TRIGGER ERR_NAT_RO; DROP EXCEPTION E_DICT_RO;");
    ASSERT_EQ(rec->errors.size(), 1);
    EXPECT_TRUE(rec->errors[0].contains("read-only")) << rec->errors[0].toStdString();
    EXPECT_TRUE(form()->isVisible());
    EXPECT_EQ(form()->meComment->toPlainText(), "Первое");
    EXPECT_EQ(Db().scalar("SELECT COUNT(*) FROM ERR_NAT").toInt(), 0);

    form()->btAccept->click();  // accepted again once the table takes it
    EXPECT_EQ(Db().scalar("SELECT MESSAGE_NATIVE FROM ERR_NAT").toString(), "Первое");
    EXPECT_EQ(rec->errors.size(), 1);
}

TEST(ErrorClassNames, DatabaseErrorsAreKeptWithTheServersMessage) {
    // The last argument, "apply FIRMS", does not appear in the message, so the text used for the
    // dictionary is the third argument alone.
    DbError db(DbError::Kind::ConstraintViolation, -803, "violation", "apply FIRMS");
    EXPECT_EQ(ExceptionClassName(db), "EDatabaseError");
    EXPECT_EQ(ExceptionMessage(db), "violation");
    std::runtime_error plain("plain");
    EXPECT_EQ(ExceptionClassName(plain), "Exception");
    EXPECT_EQ(ExceptionMessage(plain), "plain");
}

}  // namespace
