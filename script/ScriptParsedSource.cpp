/*
 * Parses script texts on demand and keeps the results. A ParsedSource holds the tokens of one
 * text, and each accessor runs a Parser over them at the first request, then hands back the stored
 * tree. ParsedSourceFor shares these objects between callers through a cache of recently used
 * texts, so a repeated script is not parsed again.
 */
#include "script/ScriptParsedSource.h"

#include "script/ScriptParser.h"

#include <list>

namespace syntax {

// skipper_ receives tokens_, so the class must declare tokens_ before it.
ParsedSource::ParsedSource(const QString& text) : tokens_(text), skipper_(tokens_) {}
ParsedSource::~ParsedSource() = default;

const Body& ParsedSource::mainBody() {
    if (!main_) main_ = Parser(*this).body(0, nullptr);
    return *main_;
}

Expr* ParsedSource::wholeExpression() {
    if (!expression_) expression_ = Parser(*this).wholeExpression();
    return expression_;
}

const UnitTree& ParsedSource::unit() {
    if (!unit_) {
        unit_ = std::make_unique<UnitTree>();
        Parser(*this).unit(*unit_);
    }
    return *unit_;
}

const Body& ParsedSource::functionBody(const FunctionHeader& header, const std::vector<QString>& unbound) {
    if (!unbound.empty()) {
        QStringList names;
        for (const QString& n : unbound) names << n.toLower();
        // Lower case lets different spellings share one body, but the order of names counts: {"A",
        // "b"} gives "a,b", {"b", "A"} gives "b,a".
        const std::pair<int, QString> key{header.bodyStart, names.join(QLatin1Char(','))};
        auto it = unboundForms_.find(key);
        if (it != unboundForms_.end()) return *it->second;
        Body* b = Parser(*this, &unbound).body(tokens_.indexAt(header.bodyStart), &header);
        // A copy, so the stored body does not depend on the caller's vector.
        b->unboundLocals = unbound;
        unboundForms_.emplace(key, b);
        return *b;
    }
    auto it = functions_.find(header.bodyStart);
    if (it != functions_.end()) return *it->second;
    Body* b = Parser(*this).body(tokens_.indexAt(header.bodyStart), &header);
    functions_.emplace(header.bodyStart, b);
    return *b;
}

namespace {

// Texts most recently used first; a handful of stored scripts run over and over.
constexpr int kCacheEntries = 256;

// The index keeps list iterators, which stay valid while entries are moved or others removed.
struct Cache {
    std::list<std::pair<QString, std::shared_ptr<ParsedSource>>> order;
    QHash<QString, decltype(order)::iterator> index;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

}  // namespace

// The result shares ownership, so a caller's source outlives its eviction. No lock guards the
// cache; calls must not overlap across threads.
std::shared_ptr<ParsedSource> ParsedSourceFor(const QString& text) {
    Cache& c = TheCache();
    // A stored script is handed over as the same text (shared characters) at every event:
    // the texts most recently asked for are recognised by sharing their characters, without
    // hashing them (shared characters never change).
    constexpr int kRecognised = 4;
    int n = 0;
    for (auto it = c.order.begin(); it != c.order.end() && n < kRecognised; ++it, ++n) {
        // A miss here only means separate storage; equal text is still found by the hash below.
        if (it->first.isSharedWith(text)) {
            c.order.splice(c.order.begin(), c.order, it);
            return c.order.front().second;
        }
    }
    auto hit = c.index.find(text);
    if (hit != c.index.end()) {
        c.order.splice(c.order.begin(), c.order, hit.value());
        return c.order.front().second;
    }
    auto parsed = std::make_shared<ParsedSource>(text);
    c.order.emplace_front(text, parsed);
    c.index.insert(text, c.order.begin());
    while (int(c.order.size()) > kCacheEntries) {
        // The key is read from the last entry, so the index must drop it before the list does.
        c.index.remove(c.order.back().first);
        c.order.pop_back();
    }
    return parsed;
}

void ClearParsedSourceCache() {
    Cache& c = TheCache();
    c.index.clear();
    c.order.clear();
}

}  // namespace syntax
