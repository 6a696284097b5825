#pragma once
// Warnings collected while one document is read: the places where the lenient scan of a
// level stopped early and ignored the rest of it. The reading itself is unchanged; the
// caller gets the warnings to show, so a user who opens a damaged document is told.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <vector>

namespace xmlread {

// Collects the warnings of one read; nested sessions add to the outermost one.
class Session {
public:
    explicit Session(QByteArrayView document);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    QStringList warnings() const;

private:
    bool owner_;
    qsizetype start_ = 0;  // warnings before this session (a read inside a read)
};

// The element currently being read, for the path in warnings: its name, and its place
// among the items of a collection ("Sect_[2]"). The name is kept as a view: it must outlive
// the level. Nothing is copied unless a warning is written.
class Level {
public:
    explicit Level(QByteArrayView name, qsizetype item = -1);
    ~Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

private:
    bool active_;
};

// Counts the levels of nested objects being read; a document nested deeper than any class
// structure needs (a damaged or hostile file) raises EXMLException instead of exhausting
// the stack.
class Nesting {
public:
    static constexpr int kMaxDepth = 256;
    Nesting();
    ~Nesting();
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
};

// The scan of `levelText` stopped at the markup starting at `offset` in it.
void EarlyEnd(QByteArrayView levelText, qsizetype offset);
// Any other warning of the current read.
void Warn(const QString& text);

}  // namespace xmlread
