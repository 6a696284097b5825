#pragma once
// Everything the element scanner finds in a text, written down as one text: each level's
// elements (name and content, as offsets in the document), where its scan stopped, and what
// GetElementContent and FindElementText give for each name met. Two scans of the same text
// agree when their traces are equal; the tests and the fuzz target compare the plain scan
// with the scan through a markup map this way.
#include "lib/XMLScanner.h"

#include <QByteArray>
#include <QByteArrayView>
#include <set>

namespace scantrace {

inline void Place(QByteArray& out, QByteArrayView doc, QByteArrayView part) {
    out += QByteArray::number(part.isNull() ? -1 : qsizetype(part.data() - doc.data()));
    out += '+';
    out += QByteArray::number(part.size());
    out += ' ';
}

inline void Trace(QByteArrayView doc, QByteArrayView text, QByteArray& out, int depth = 0) {
    constexpr int kMaxDepth = 64;  // the scanner has no depth of its own; the walk needs one
    if (depth > kMaxDepth) return;
    std::set<QByteArray> names;
    const qsizetype stop = xmlscan::ForEachElement(text, [&](QByteArrayView name, QByteArrayView content) {
        out += "e ";
        Place(out, doc, name);
        Place(out, doc, content);
        out += '\n';
        names.insert(name.toByteArray());
        Trace(doc, content, out, depth + 1);
    });
    out += "stop " + QByteArray::number(stop) + '\n';
    constexpr int kMaxNames = 8;  // names of a level whose searches are traced (time stays linear)
    int traced = 0;
    for (const QByteArray& name : names) {
        if (++traced > kMaxNames) break;
        for (qsizetype from : {qsizetype(0), text.size() / 2}) {
            qsizetype pos = from;
            const QByteArrayView content = xmlscan::GetElementContent(text, name, pos);
            out += "g " + name + ' ';
            Place(out, doc, content);
            out += QByteArray::number(pos) + '\n';
        }
        bool found = false;
        const QByteArrayView root = xmlscan::FindElementText(text, name, &found);
        out += "f " + name + ' ';
        Place(out, doc, root);
        out += found ? "found\n" : "missing\n";
    }
}

// The trace of a view of the document, scanned the plain way and with the document mapped;
// `mapped` tells whether the map took the document.
struct Both {
    QByteArray plain, viaMap;
    bool mapped = false;
};

inline Both TraceBoth(QByteArrayView doc, QByteArrayView view) {
    Both both;
    Trace(doc, view, both.plain);
    xmlscan::MarkupMap map(doc);
    both.mapped = xmlscan::MarkupMap::For(doc) != nullptr;
    Trace(doc, view, both.viaMap);
    return both;
}

}  // namespace scantrace
