// The news: when the window fetches, the tree it builds, the editor's commands, the cache and
// the fetch over HTTP from a server of the test's own.
#include "app/fmVDirect.h"
#include "tests/fixtures/MdiHost.h"
#include "tests/fixtures/RecordingDialogs.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSpinBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QDate kToday(2026, 12, 17);

// Answers every fetch with its body at once, counting the fetches.
class FakeFetcher : public TNewsFetcher {
public:
    FakeFetcher(int* calls, QByteArray body, bool ok = true) : calls_(calls), body_(std::move(body)), ok_(ok) {}
    void Get(const QUrl&, std::function<void(bool, const QByteArray&)> done) override {
        ++*calls_;
        done(ok_, body_);
    }

private:
    int* calls_;
    QByteArray body_;
    bool ok_;
};

QByteArray document(const QList<std::tuple<int, QString, int>>& entries) {
    TVDirect_Collection list;
    for (const auto& [id, name, prev] : entries) {
        auto* item = list.Add();
        item->NewsId = id;
        item->Name = name;
        item->Prev = prev;
        item->URL = QStringLiteral("https://example.org/%1").arg(id);
    }
    return QByteArray("<?xml version = \"1.0\"?>\r\n") + list.GetXML();
}

QStringList treeTexts(const QTreeWidget& tree) {
    QStringList texts;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it)
        texts << QString(2 * ((*it)->parent() ? 1 : 0), u' ') + (*it)->text(0);
    return texts;
}

class NewsWindow : public ::testing::Test {
protected:
    TfmVDirects* open(QByteArray body, bool ok = true) {
        auto* w = TMDIChildBase::Create<TfmVDirects>(&host.window);
        w->CacheFile = dir.filePath("velmora.rdr");
        w->IniFileName = dir.filePath("dedar.INI");
        w->Today = [] { return kToday; };
        w->Fetcher = std::make_unique<FakeFetcher>(&fetches, std::move(body), ok);
        w->cbAutoUpdate->setChecked(true);
        w->seDays->setValue(7);
        return w;
    }
    void cacheFetchedDaysAgo(int days, const QByteArray& doc) {
        TVDirect_Collection cached;
        cached.SetXML(doc);
        cached.DateUpdate = QDateTime(kToday.addDays(-days), QTime(0, 0));
        cached.SaveToFile(dir.filePath("velmora.rdr"));
    }
    QTemporaryDir dir;
    MdiHost host;
    ScopedRecordingDialogs rec;
    int fetches = 0;
};

}  // namespace

TEST(NewsFetchRule, WhenOpeningFetches) {
    struct Case {
        const char* address;
        bool cache;
        int daysAgo;
        int period;
        bool fetch;
    } cases[] = {
        {"http://news.example/news.xml", true, 8, 7, true},
        {"http://news.example/news.xml", true, 3, 7, false},
        {"https://news.example/news.xml", true, 8, 7, true},  // https like http
        {"", false, 100000, kNeverRefresh, false},            // automatic update off, no cache
        {"http://news.example/news.xml", false, 100000, 7, true},
        {"news.xml", true, 30, 7, false},  // no web address: only the cache
        {"news.xml", false, 30, 7, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NewsNeedsFetch(c.address, c.cache, kToday, kToday.addDays(-c.daysAgo), c.period), c.fetch)
            << c.address << " " << c.daysAgo;
    // A new list (day 0) with the largest period does not wrap round.
    EXPECT_FALSE(NewsNeedsFetch("http://x/news.xml", true, kToday, QDate(1899, 12, 30), kNeverRefresh));
    EXPECT_TRUE(IsWebAddress("HTTPS://x.org/a"));
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", "ftp://x/y", ""})
        EXPECT_FALSE(IsWebAddress(bad)) << bad;
}

// An entry whose parent is itself, and two in a loop, do not hang the tree; IDs for new entries
// are taken over every entry, placed or not.
TEST(NewsTree, LoopsEndAndNewIdsAreTakenOverAllEntries) {
    TVDirect_Collection list;
    list.SetXML(document({{1, "Б", 0}, {2, "А", 0}, {3, "сам", 3}, {4, "x", 5}, {5, "y", 4}, {6, "дочь", 1}}));
    std::vector<std::pair<int, int>> order;
    for (const TNewsNode& n : NewsTreeOrder(list)) order.emplace_back(n.id, n.depth);
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{1, 0}, {6, 1}, {2, 0}}));
    EXPECT_EQ(list.NextId(), 7);
}

TEST_F(NewsWindow, FetchesWhenDueAndShowsSiblingsInTextOrder) {
    cacheFetchedDaysAgo(8, document({{1, "Старая", 0}}));
    auto* w = open(document({{1, "Борис", 0}, {2, "Анна", 0}, {3, "дочь", 1}}));
    w->ShowNewsReadOnly("http://news.example/news.xml");
    EXPECT_EQ(fetches, 1);
    EXPECT_EQ(treeTexts(*w->tvNews), QStringList({"Анна", "Борис", "  дочь"}));
    EXPECT_FALSE(w->pnBottom->isVisible());
    TVDirect_Collection cached;
    cached.LoadFromFile(dir.filePath("velmora.rdr"));
    EXPECT_EQ(cached.Count(), 3);
    EXPECT_EQ(cached.DateUpdate.date(), kToday);

    // Three days later than the fetch: the cache alone.
    w->Today = [] { return kToday.addDays(3); };
    w->LoadNews("http://news.example/news.xml");
    EXPECT_EQ(fetches, 1);
}

// An empty answer, an unreadable one or a failed fetch leave tree and cache; an empty list is
// shown but never cached.
TEST_F(NewsWindow, BadAnswersLeaveTheCache) {
    const QByteArray cachedDoc = document({{1, "Кэш", 0}});
    for (const auto& [body, ok] : std::vector<std::pair<QByteArray, bool>>{
             {QByteArray(), true}, {"<html>not news</html>", true}, {document({{1, "x", 0}}), false}}) {
        cacheFetchedDaysAgo(30, cachedDoc);
        auto* w = open(body, ok);
        w->LoadNews("http://news.example/news.xml");
        EXPECT_EQ(treeTexts(*w->tvNews), QStringList{"Кэш"}) << body.constData();
        w->Frame()->close();
        MdiHost::FlushDeletes();
    }
    cacheFetchedDaysAgo(30, cachedDoc);
    auto* w = open(document({}));
    w->LoadNews("http://news.example/news.xml");
    EXPECT_TRUE(treeTexts(*w->tvNews).isEmpty());
    TVDirect_Collection cached;
    cached.LoadFromFile(dir.filePath("velmora.rdr"));
    EXPECT_EQ(cached.Count(), 1);
}

TEST_F(NewsWindow, TheEditorsCommandsAndItsFile) {
    auto* w = open(QByteArray());
    w->cbAutoUpdate->setChecked(false);
    w->ShowNewsEditor(QString());
    EXPECT_EQ(fetches, 0);
    w->AddChild();
    EXPECT_TRUE(rec->errors.contains("Не выбран ни один элемент!"));
    w->Add();  // ID 1 at the top
    w->tvNews->currentItem()->setText(0, "Раздел");
    w->AddChild();  // ID 2 under it
    w->tvNews->currentItem()->setText(0, "Статья");
    w->edAddress->setText("https://example.org/a");
    emit w->edAddress->textEdited("https://example.org/a");
    w->meComment->setPlainText("Комментарий");
    EXPECT_EQ(w->List().FindNews(2)->Prev, 1);
    EXPECT_EQ(w->List().FindNews(2)->URL, "https://example.org/a");
    EXPECT_EQ(w->List().FindNews(2)->Comment, "Комментарий");
    EXPECT_EQ(w->lbStatus->text(), "https://example.org/a");
    w->tvNews->setCurrentItem(w->NodeOf(1));
    w->AddChild();  // ID 3
    w->tvNews->currentItem()->setText(0, "Вторая");
    // Dropping a node into its own branch does nothing; onto another node moves it there.
    w->DropOnto(w->NodeOf(1), w->NodeOf(2));
    EXPECT_EQ(w->List().FindNews(1)->Prev, 0);
    w->DropOnto(w->NodeOf(3), w->NodeOf(2));
    EXPECT_EQ(w->List().FindNews(3)->Prev, 2);
    w->tvNews->setCurrentItem(w->NodeOf(3));
    w->MakeRoot();
    EXPECT_EQ(w->List().FindNews(3)->Prev, 0);

    // Deleting a branch keeps the entries below it in the file; they are not shown again.
    w->tvNews->setCurrentItem(w->NodeOf(1));
    rec->answers = {true};
    w->Delete();
    EXPECT_EQ(rec->asked.back().text, "Вы уверены, что хотите удалить ветвь ?");
    const QString file = dir.filePath("news.xml");
    w->AskFile = [&](bool, const QString&, const QString&) { return file; };
    w->SaveToFile();
    w->LoadFromFile();
    EXPECT_EQ(w->List().Count(), 2);
    EXPECT_EQ(treeTexts(*w->tvNews), QStringList{"Вторая"});
    w->Add();
    EXPECT_EQ(w->List().FindNews(4)->Prev, 0);  // 2 is in the list though not in the tree
}

// Only web addresses are opened; closing writes the start-up switch.
TEST_F(NewsWindow, LinksAndTheStartUpSwitch) {
    auto* w = open(QByteArray());
    w->lbStatus->setText("file:///etc/passwd");
    w->OpenLink();
    EXPECT_EQ(rec->errors.filter("не является веб-адресом").size(), 1);
    w->cbShowOnStart->setChecked(false);
    w->Frame()->close();
    MdiHost::FlushDeletes();
    QSettings ini(dir.filePath("dedar.INI"), QSettings::IniFormat);
    EXPECT_EQ(ini.value("News/Show").toString(), "N");
}

// The real fetch: a server on a loopback port answers once; the window is free meanwhile.
TEST(NewsHttp, FetchesFromALocalServerWithoutBlocking) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QByteArray body = document({{1, "С сервера", 0}});
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket* socket = server.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, body] {
            socket->readAll();
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " +
                          QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
    });
    QObject owner;
    auto fetcher = MakeHttpNewsFetcher(&owner);
    bool done = false;
    QByteArray got;
    fetcher->Get(QUrl(QStringLiteral("http://127.0.0.1:%1/news.xml").arg(server.serverPort())),
                 [&](bool ok, const QByteArray& b) {
                     done = true;
                     if (ok) got = b;
                 });
    EXPECT_FALSE(done);  // the answer comes through the event loop
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    EXPECT_EQ(got, body);

    bool refused = false;
    fetcher->Get(QUrl("file:///etc/passwd"), [&](bool ok, const QByteArray&) { refused = !ok; });
    EXPECT_TRUE(refused);
}
