#include "lib/XMLMarkupMap.h"

#include "lib/ByteScan.h"

#include <limits>

namespace xmlscan {

namespace {

thread_local const MarkupMap* g_current = nullptr;

// Offsets are kept in 32 bits; a larger document is scanned the plain way.
constexpr qsizetype kMaxMapped = std::numeric_limits<int32_t>::max();

bool sameBytes(QByteArrayView a, QByteArrayView b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

}  // namespace

MarkupMap::MarkupMap(QByteArrayView document) : document_(document), previous_(g_current) {
    if (For(document)) return;  // a part of a document already mapped: its map serves
    mapped_ = Build();
    if (!mapped_) marks_ = {};
    current_ = true;
    g_current = this;
}

MarkupMap::~MarkupMap() {
    if (current_) g_current = previous_;
}

const MarkupMap* MarkupMap::For(QByteArrayView text) {
    const MarkupMap* map = g_current;
    if (!map || !map->mapped_ || text.isEmpty()) return nullptr;
    const auto begin = reinterpret_cast<quintptr>(map->document_.data());
    const auto here = reinterpret_cast<quintptr>(text.data());
    if (here < begin || here + quintptr(text.size()) > begin + quintptr(map->document_.size())) return nullptr;
    return map;
}

// One pass: every '<' with the first '>' after it (a '<' with none is no markup), and a
// stack of the open elements. A closing string must close the element on top of the stack,
// or the document is not mapped.
bool MarkupMap::Build() {
    const QByteArrayView d = document_;
    if (d.isEmpty() || d.size() > kMaxMapped) return false;
    std::vector<int32_t> open;
    std::vector<uint32_t> waiting;  // each '<' since the last '>', which ends them all
    return bytescan::ForEachOfTwo(d, '<', '>', [&](qsizetype at, char c) {
        if (c == '<') {
            waiting.push_back(uint32_t(at));
            return true;
        }
        for (uint32_t lt : waiting) {
            const auto index = int32_t(marks_.size());
            marks_.push_back({lt, uint32_t(at), -1});
            const QByteArrayView name = d.sliced(lt + 1, at - lt - 1);
            if (name.isEmpty() || name[0] != '/') {
                open.push_back(index);
                continue;
            }
            if (open.empty() || !sameBytes(NameOf(marks_[size_t(open.back())]), name.sliced(1))) return false;
            marks_[size_t(open.back())].match = index;
            open.pop_back();
        }
        waiting.clear();
        return true;
    });
}

MarkupMap::Index MarkupMap::FirstMark(qsizetype from) const {
    if (from == hintFrom_) return hintIndex_;
    auto it = std::lower_bound(marks_.begin(), marks_.end(), from,
                               [](const Mark& m, qsizetype f) { return qsizetype(m.at) < f; });
    return it - marks_.begin();
}

void MarkupMap::ExpectContent(Index opening) const {
    const qsizetype from = qsizetype(marks_[size_t(opening)].gt) + 1;
    Index next = opening + 1;
    while (next < Index(marks_.size()) && qsizetype(marks_[size_t(next)].at) < from) ++next;
    hintFrom_ = from;
    hintIndex_ = next;
}

}  // namespace xmlscan
