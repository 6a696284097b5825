// The clerk's order and sketch on a Firebird server the test starts, under the clerk's own
// account with the demo set's grants, with a second workstation on a connection of its own: it
// sees the new order, and its save of the sketch after the clerk's never goes over the clerk's
// silently.
#include "WorkshopDayFixture.h"

#include "app/GZakDedar.h"
#include "tests/app_orders/OrdersFixture.h"
#include "tests/fixtures/db/FirebirdServer.h"

#include <QCheckBox>

namespace {

constexpr int kOrderNumber = 502;

class WorkshopDayOnServer : public OrdersTest {
protected:
    void SetUp() override {
        if (QString why = FirebirdServer::Unavailable(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
        server = std::make_unique<FirebirdServer>();
        // The demo's main database, served: both workstations reach it over the loopback port.
        main->close();
        server->serve(demo.file(QStringLiteral("dedar.fdb")));
        server->createAccount(QStringLiteral("dedar.fdb"), QStringLiteral("CLERK"), QString::fromLatin1(DemoSet::kClerkPassword));
        const ConnectionParams served =
            server->params(QStringLiteral("dedar.fdb"), QStringLiteral("CLERK"), QString::fromLatin1(DemoSet::kClerkPassword));
        main = std::make_unique<SqlConnection>(served);
        main->open();
        second = std::make_unique<SqlConnection>(served);
        second->open();
        SetDedarConnections(main.get(), main.get());
        dmDedar().ReopenFirm();
    }
    void TearDown() override {
        host.reset();
        SetDedarConnections(nullptr, nullptr);
        if (second) second->close();
    }

    // Windows made meanwhile belong to the second workstation.
    template <class Make>
    auto OnSecond(Make make) {
        SetDedarConnections(second.get(), second.get());
        auto made = make();
        SetDedarConnections(main.get(), main.get());
        return made;
    }
    // The sketch as stored, read by the second workstation.
    QByteArray StoredSketch(int docN) {
        SqlQuery q(second.get());
        q.SetSQL(QStringLiteral("select MODELSHKAF from ZAKAZ where DOCN = :N"));
        q.ParamByName(QStringLiteral("N")).value = docN;
        q.Open();
        return q.IsEmpty() ? QByteArray() : q.FieldAt(0).AsBytes();
    }

    std::unique_ptr<FirebirdServer> server;
    std::unique_ptr<SqlConnection> second;
};

TEST_F(WorkshopDayOnServer, TheSecondWorkstationSeesTheOrderAndCannotSaveOverTheSketchUnnoticed) {
    auto* orders = TMDIChildBase::Create<TfmGZakDedar>(&host->window);
    orders->itGZak.Append();
    orders->itGZak.FieldByName("NZAKAZ").SetAsInteger(kOrderNumber);
    orders->itGZak.Post();
    const int orderId = orders->itGZak.FieldByName("GROUPZAKID").AsInteger();

    auto* theirOrders = OnSecond([this] { return TMDIChildBase::Create<TfmGZakDedar>(&host->window); });
    theirOrders->cbAllRec->setChecked(true);
    theirOrders->RefreshZak();
    ASSERT_TRUE(theirOrders->itGZak.Locate("GROUPZAKID", orderId));
    EXPECT_EQ(theirOrders->itGZak.FieldByName("NZAKAZ").AsInteger(), kOrderNumber);

    // The clerk's new sketch of that order, drawn and saved.
    ModalAnswers answers([](QWidget& modal) { workshop::AnswerNewSketch(modal, kOrderNumber); });
    QPointer<TfmDrawDedar> mine = TMDIChildBase::Create<TfmDrawDedar>(&host->window);
    mine->SelDedarProj(true, 0, QDateTime());
    answers.stop();
    ASSERT_TRUE(mine);
    workshop::DrawWardrobe(*mine, *dialogs.operator->());
    mine->SaveExecute();
    const int docN = mine->Row().DocN();
    const QDateTime docDate = mine->Row().itZakaz.FieldByName("DOCDATE").AsDateTime();
    EXPECT_EQ(mine->Row().itZakaz.FieldByName("GROUPZAKID").AsInteger(), orderId);

    // The second workstation opens it; the clerk changes and saves it again meanwhile.
    TfmDrawDedar* theirs = OnSecond([&] { return Open(docDate, docN); });
    ASSERT_TRUE(theirs);
    mine->Model().SetSkidkaZakaz(Fixed(3));
    mine->SaveExecute();
    const QByteArray clerks = StoredSketch(docN);

    theirs->Model().SetSkidkaZakaz(Fixed(7));
    dialogs->answers = {false};
    theirs->SaveExecute();
    ASSERT_EQ(dialogs->questions.size(), 1);
    EXPECT_TRUE(dialogs->questions[0].contains(QStringLiteral("сохранён с другого рабочего места")))
        << dialogs->questions[0].toStdString();
    EXPECT_EQ(StoredSketch(docN), clerks);
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(u'\n').toStdString();
}

}  // namespace
