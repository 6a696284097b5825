/*
 * Supplies the windowless side of the news: finding and numbering entries, judging whether a
 * cached list is out of date, flattening parent links into tree order, and fetching a document
 * without blocking. The staleness test and the fetcher share one address check.
 */
#include "app/News.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>

// If an ID occurs twice the first entry in list order is returned; null means there is none.
TVDirect_CollectionItem* TVDirect_Collection::FindNews(int id) const {
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->NewsId == id) return GetItem(i);
    return nullptr;
}

int TVDirect_Collection::NextId() const {
    // IDs 3 and 7 give 8. Starting from 0 keeps the result at 1 or more, as 0 marks the top level
    // in Prev.
    int largest = 0;
    for (int i = 0; i < Count(); ++i) largest = std::max(largest, GetItem(i)->NewsId);
    return largest + 1;
}

bool IsWebAddress(const QString& address) {
    const QUrl url(address.trimmed());
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool NewsNeedsFetch(const QString& address, bool cacheExists, const QDate& today, const QDate& dateUpdate,
                    int periodDays) {
    // A list updated on day 100 with a period of 7 is fetched from day 108 on, not yet on day 107.
    if (!IsWebAddress(address) && cacheExists) return false;
    // Days counted as numbers: the period of a list never fetched again (the integer limit)
    // must not wrap a date.
    return today.toJulianDay() > dateUpdate.toJulianDay() + qint64(periodDays);
}

std::vector<TNewsNode> NewsTreeOrder(const TVDirect_Collection& list) {
    std::vector<TNewsNode> order;
    QSet<int> placed;
    std::function<void(int, int)> children = [&](int parent, int depth) {
        for (int i = 0; i < list.Count(); ++i) {
            const TVDirect_CollectionItem* item = list.GetItem(i);
            if (item->Prev != parent || placed.contains(item->NewsId)) continue;
            // Marked before its children are visited, so a descendant cannot place it again. An
            // entry whose chain of parents does not lead to 0 is left out.
            placed.insert(item->NewsId);
            order.push_back({item->NewsId, depth});
            children(item->NewsId, depth + 1);
        }
    };
    children(0, 0);
    return order;
}

namespace {

class THttpNewsFetcher : public TNewsFetcher {
public:
    explicit THttpNewsFetcher(QObject* owner) : network_(new QNetworkAccessManager(owner)) {}
    void Get(const QUrl& url, std::function<void(bool, const QByteArray&)> done) override {
        // A refused address calls done at once, before Get returns; otherwise done runs later from
        // the event loop.
        if (!IsWebAddress(url.toString())) {
            done(false, {});
            return;
        }
        QNetworkRequest request(url);
        request.setTransferTimeout(kNewsFetchTimeoutMs);
        QNetworkReply* reply = network_->get(request);
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done = std::move(done)] {
            // The reply is still emitting its signal, so it is deleted later; its body can be read
            // until then.
            reply->deleteLater();
            const bool ok = reply->error() == QNetworkReply::NoError;
            done(ok, ok ? reply->readAll() : QByteArray());
        });
    }

private:
    // Belongs to the owner given to the constructor, so the fetcher must not be used after that
    // owner is gone.
    QNetworkAccessManager* network_;
};

}  // namespace

std::unique_ptr<TNewsFetcher> MakeHttpNewsFetcher(QObject* owner) { return std::make_unique<THttpNewsFetcher>(owner); }
