/*
 * Collects the warnings of one document read per thread and limits how deeply its objects may
 * nest. The outermost Session allocates the log that inner sessions, levels, EarlyEnd and Warn
 * share; with no session open, nothing is recorded. A Level must end before that outermost session
 * does, because its destructor pops from the log. The depth counter works without a session.
 */
#include "lib/XMLReadLog.h"

#include "platform/base/Win1251.h"
#include "lib/XMLException.h"

namespace xmlread {

namespace {

constexpr qsizetype kSnippetMax = 60;  // bytes of the offending markup quoted in a warning

struct Step {
    QByteArrayView name;
    qsizetype item;  // -1 for an element that is no collection item
};

struct Log {
    QByteArrayView document;
    std::vector<Step> path;
    QStringList warnings;
};

thread_local Log* current = nullptr;
thread_local int depth = 0;

QString pathText(const Log& log) {
    QStringList parts;
    for (const Step& s : log.path)
        parts << (s.item < 0 ? QString::fromLatin1(s.name) : QStringLiteral("%1[%2]").arg(QString::fromLatin1(s.name)).arg(s.item));
    return parts.join(u'/');
}

}  // namespace

Session::Session(QByteArrayView document) : owner_(current == nullptr) {
    if (owner_) current = new Log{document, {}, {}};
    else start_ = current->warnings.size();
}

Session::~Session() {
    if (owner_) {
        delete current;
        current = nullptr;
    }
}

// For a nested session start_ is the count at its opening: if the outer read already had 3
// warnings, mid(3) gives just the later ones.
QStringList Session::warnings() const { return current ? current->warnings.mid(start_) : QStringList(); }

Level::Level(QByteArrayView name, qsizetype item) : active_(current != nullptr) {
    if (active_) current->path.push_back({name, item});
}

Level::~Level() {
    if (active_) current->path.pop_back();
}

Nesting::Nesting() {
    // The check comes before the increment because a constructor that throws gets no destructor
    // call to undo it. Depths 0 to 255 pass, 256 throws.
    if (depth >= kMaxDepth)
        throw EXMLException(QStringLiteral("Document nested deeper than %1 levels").arg(kMaxDepth));
    ++depth;
}

Nesting::~Nesting() { --depth; }

void EarlyEnd(QByteArrayView levelText, qsizetype offset) {
    if (!current) return;
    QByteArrayView rest = levelText.sliced(offset);
    qsizetype gt = rest.indexOf('>');
    QByteArrayView markup = rest.first(std::min(gt < 0 ? rest.size() : gt + 1, kSnippetMax));
    // Offsets are counted from the start of the document when the level lies inside it.
    auto base = reinterpret_cast<quintptr>(current->document.data());
    // Compared as integers, since the level may lie in another buffer. With the document at
    // address 1000 and the level at 1040, offset 5 is byte 45.
    auto here = reinterpret_cast<quintptr>(levelText.data()) + quintptr(offset);
    qsizetype at = here >= base && here <= base + quintptr(current->document.size()) ? qsizetype(here - base) : offset;
    current->warnings << QStringLiteral("Документ прочитан не полностью: в элементе «%1» разметка «%2» "
                                        "(байт %3) не имеет парного закрывающего тега, остальное "
                                        "содержимое элемента пропущено.")
                             .arg(pathText(*current), win1251::decode(markup))
                             .arg(at);
}

void Warn(const QString& text) {
    if (current) current->warnings << text;
}

}  // namespace xmlread
