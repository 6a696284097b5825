// The sketch row against a Firebird server the test starts, reached through a relay that can
// break the network: a save whose commit answer was lost says truthfully whether the sketch
// was written; a save after the server restarted says so in the program's words; and an end
// without a user (SIGTERM at a logout) never writes over another workstation's save, keeping
// this workstation's model in a recovery file instead.
#include "EditorFixture.h"

#include "editor/SketchRecovery.h"
#include "tests/fixtures/db/FirebirdServer.h"
#include "tests/fixtures/db/LoopbackRelay.h"

#include <QFile>

namespace {

// The dialogs while the program ends on a signal: "Сохранить данные?" is answered yes, a
// question to write over another's work no.
class NobodyThere final : public DialogService {
public:
    QStringList errors, overwrites;
    void showError(const QString& text) override { errors << text; }
    void showMessage(const QString&) override {}
    bool askYesNo(const QString&, const QString&, DialogIcon) override { return true; }
    bool askOverwrite(const QString& text, const QString&) override {
        overwrites << text;
        return false;
    }
    bool unattended() const override { return true; }
    MessageResult messageBox(const QString&, const QString&, MessageButtons b, DialogIcon, int i) override {
        return MessageButtonAt(b, i);
    }
    std::optional<QString> prompt(const QString&, const QString&, const QString&) override { return std::nullopt; }
    std::optional<Fixed> promptNumber(const NumberForm&) override { return std::nullopt; }
};

class SketchRowOnServer : public EditorTest {
protected:
    void SetUp() override {
        if (QString why = FirebirdServer::Unavailable(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
        server = std::make_unique<FirebirdServer>();
        relay = std::make_unique<LoopbackRelay>(server->port());
        main->close();
        const ConnectionParams served = server->params(QStringLiteral("dedar.fdb"));
        ASSERT_TRUE(QFile::copy(demo.file(QStringLiteral("dedar.fdb")), served.database.section(u':', 1)));
        main = std::make_unique<SqlConnection>(server->params(QStringLiteral("dedar.fdb"), relay->port()));
        main->open();
        SetDedarConnections(main.get(), main.get());
        dmDedar().ReopenFirm();
    }
    void TearDown() override {
        host.reset();
        SetDedarConnections(nullptr, nullptr);
        main->close();
    }

    // What another workstation reads or writes, over a connection of its own.
    QVariant Other(const QString& sql) {
        SqlConnection other(server->params(QStringLiteral("dedar.fdb")));
        SqlQuery q(&other);
        q.SetSQL(sql);
        if (!sql.startsWith(QLatin1String("select"))) {
            q.ExecSQL();
            return {};
        }
        q.Open();
        return q.IsEmpty() ? QVariant() : q.FieldAt(0).Value();
    }
    QByteArray StoredSmall() {
        return Other(QStringLiteral("select MODELSHKAF from ZAKAZ where DOCN = %1").arg(kSmallDocN)).toByteArray();
    }

    std::unique_ptr<FirebirdServer> server;
    std::unique_ptr<LoopbackRelay> relay;
};

// The network breaks at the save's commit: after the commit (stored, the answer lost) the user
// is told it was written; before it, that it was not, and the next save writes it.
TEST_F(SketchRowOnServer, ALostCommitAnswerIsSettledByWhatTheRowHolds) {
    TfmDrawDedar* w = OpenSmall();
    ASSERT_TRUE(w);
    LoopbackRelay::Cut cut = LoopbackRelay::Cut::AfterCommit;
    w->Row().itZakaz.BeforePost = [&](DataSet&) { relay->cutAtNextCommit(cut); };
    w->Model().SetSkidkaZakaz(Fixed(7));
    w->SaveExecute();
    EXPECT_TRUE(relay->cutDone());
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join("\n").toStdString();
    ASSERT_EQ(dialogs->messages.size(), 1);
    EXPECT_TRUE(dialogs->messages[0].contains("прервалась во время записи, но Эскиз № 1")) << dialogs->messages[0].toStdString();
    EXPECT_EQ(StoredSmall(), w->Row().GetSaveData(w->Model()));
    EXPECT_FALSE(w->WouldAskToSave());

    cut = LoopbackRelay::Cut::BeforeCommit;
    w->Model().SetSkidkaZakaz(Fixed(8));
    const QByteArray before = StoredSmall();
    w->SaveExecute();
    ASSERT_EQ(dialogs->errors.size(), 1);
    EXPECT_TRUE(dialogs->errors[0].contains("Эскиз № 1 от 25.01.2024 не записан")) << dialogs->errors[0].toStdString();
    EXPECT_EQ(StoredSmall(), before);
    EXPECT_TRUE(w->WouldAskToSave());

    w->Row().itZakaz.BeforePost = nullptr;
    dialogs->errors.clear();
    w->SaveExecute();
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join("\n").toStdString();
    EXPECT_TRUE(dialogs->questions.isEmpty()) << dialogs->questions.join("\n").toStdString();
    EXPECT_EQ(StoredSmall(), w->Row().GetSaveData(w->Model()));
}

// The server restarted under an open editor: the save says, in the program's words, that the
// connection was lost (with the engine's text as detail, no internal name); the next one
// attaches afresh and writes.
TEST_F(SketchRowOnServer, AfterTheServerRestartedTheSaveSaysSoInTheProgramsWords) {
    TfmDrawDedar* w = OpenSmall();
    ASSERT_TRUE(w);
    w->Model().SetSkidkaZakaz(Fixed(5));
    server->stop();
    server->start();
    w->SaveExecute();
    ASSERT_EQ(dialogs->errors.size(), 1) << dialogs->errors.join("\n---\n").toStdString();
    const QString& text = dialogs->errors[0];
    EXPECT_TRUE(text.startsWith(ConnectionLostMessage())) << text.toStdString();
    EXPECT_TRUE(text.contains("«Переподключиться»"));
    EXPECT_TRUE(text.contains("Сообщение сервера: ")) << text.toStdString();
    for (const char* internal : {"itZakaz", "iqZakaz", "EDatabaseError", "settings store", "ZAKAZ"})
        EXPECT_FALSE(text.contains(QLatin1String(internal))) << internal;

    dialogs->errors.clear();
    w->SaveExecute();
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join("\n").toStdString();
    EXPECT_EQ(StoredSmall(), w->Row().GetSaveData(w->Model()));
}

// An end without a user answers the question to write over another workstation's save "no"
// and keeps this workstation's model in a recovery file, told at the next login; a save that
// fails in such an end (the server gone) keeps it the same way.
TEST_F(SketchRowOnServer, AnEndWithoutAUserKeepsItsModelAsideRatherThanWriteOverAnothers) {
    TakeUntoldRecoveryFiles();
    TfmDrawDedar* w = OpenSmall();
    ASSERT_TRUE(w);
    w->Model().SetSkidkaZakaz(Fixed(3));
    const QByteArray mine = w->Model().GetXMLText();
    Other(QStringLiteral("update ZAKAZ set MODELSHKAF = (select MODELSHKAF from ZAKAZ where DOCN = %1), "
                         "COMPRESSION = (select COMPRESSION from ZAKAZ where DOCN = %1) where DOCN = %2")
              .arg(kLargeDocN)
              .arg(kSmallDocN));
    const QByteArray theirs = StoredSmall();

    auto nobody = std::make_unique<NobodyThere>();
    NobodyThere* answers = nobody.get();
    std::unique_ptr<DialogService> user = InstallDialogs(std::move(nobody));
    EXPECT_TRUE(Close(w));
    ASSERT_EQ(answers->overwrites.size(), 1);
    EXPECT_TRUE(answers->overwrites[0].contains("сохранён с другого рабочего места"));
    EXPECT_EQ(StoredSmall(), theirs);
    QStringList kept = TakeUntoldRecoveryFiles();
    ASSERT_EQ(kept.size(), 1);
    QFile recovery(kept[0]);
    ASSERT_TRUE(recovery.open(QIODevice::ReadOnly)) << kept[0].toStdString();
    EXPECT_EQ(recovery.readAll(), mine);
    EXPECT_TRUE(RecoveryNotice(kept).contains(kept[0]));
    EXPECT_TRUE(TakeUntoldRecoveryFiles().isEmpty());  // told once

    InstallDialogs(std::move(user));
    w = OpenSmall();
    ASSERT_TRUE(w);
    w->Model().SetSkidkaZakaz(Fixed(4));
    server->stop();
    user = InstallDialogs(std::make_unique<NobodyThere>());
    EXPECT_TRUE(Close(w));
    InstallDialogs(std::move(user));
    kept = TakeUntoldRecoveryFiles();
    EXPECT_EQ(kept.size(), 1);
}

}  // namespace
