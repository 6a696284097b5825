#pragma once
// News: a tree of entries (a name, a web address, a comment) fetched as an XML document from
// the news-feed address and kept in a cache file beside the program, fetched again when it is
// older than a number of days. Users with the news right build the tree and save it to a file
// for publishing.
#include "lib/XMLObject.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QUrl>
#include <climits>
#include <functional>

class TVDirect_CollectionItem : public TXMLCollectionItem {
    Q_OBJECT
    Q_PROPERTY(int ID MEMBER NewsId)
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(int Prev MEMBER Prev)
    Q_PROPERTY(int Count MEMBER Count)
    Q_PROPERTY(QString URL MEMBER URL)
    Q_PROPERTY(QString Comment MEMBER Comment)
    Q_PROPERTY(int IndexImage MEMBER IndexImage)
    Q_PROPERTY(int SelectedIndexImage MEMBER SelectedIndexImage)
public:
    explicit TVDirect_CollectionItem(TXMLCollection* collection = nullptr) : TXMLCollectionItem(collection) {}
    int NewsId = 0;  // unique in the list; the tree node carries it
    QString Name;
    int Prev = 0;    // the parent's ID, 0 at the top level
    int Count = 0;   // carried through unchanged
    QString URL;
    QString Comment;
    int IndexImage = 0;
    int SelectedIndexImage = 0;
};

class TVDirect_Collection : public TXMLItemsCollection<TVDirect_CollectionItem> {
    Q_OBJECT
    Q_PROPERTY(QDateTime DateUpdate MEMBER DateUpdate)
public:
    using TXMLItemsCollection::TXMLItemsCollection;
    // The day of the last successful fetch; the class library's day 0 in a new list.
    QDateTime DateUpdate{QDate(1899, 12, 30), QTime(0, 0)};

    TVDirect_CollectionItem* FindNews(int id) const;
    // The largest ID of any entry plus one (1 for an empty list), so that a new entry never
    // takes the ID of an entry that is not in the tree.
    int NextId() const;
};

// The period of a list that is never fetched again (automatic update off).
constexpr int kNeverRefresh = INT_MAX;
// How long a fetch may wait for the news server.
constexpr int kNewsFetchTimeoutMs = 15000;

// Only web addresses are fetched and handed to the desktop.
bool IsWebAddress(const QString& address);
// Whether opening the news fetches: a web address (or no cache file yet) whose list is older
// than the period in days.
bool NewsNeedsFetch(const QString& address, bool cacheExists, const QDate& today, const QDate& dateUpdate,
                    int periodDays);

// One node of the tree as BuildNewsTree lays it out.
struct TNewsNode {
    int id = 0;
    int depth = 0;  // 0 at the top level
};
// The entries from parent 0 down, depth first in list order, each placed at most once (so a
// loop of Prev values still ends).
std::vector<TNewsNode> NewsTreeOrder(const TVDirect_Collection& list);

// Fetches a document; `done` gets the body, or ok false on any failure or time-out.
class TNewsFetcher {
public:
    virtual ~TNewsFetcher() = default;
    virtual void Get(const QUrl& url, std::function<void(bool ok, const QByteArray& body)> done) = 0;
};
// The program's fetcher: an HTTP GET of web addresses only, with a time-out, not blocking.
std::unique_ptr<TNewsFetcher> MakeHttpNewsFetcher(QObject* owner);
