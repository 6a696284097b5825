#include "platform/canvas/CanvasFonts.h"

#include "platform/canvas/GraphicsObjects.h"

#include <QFontMetrics>
#include <QHash>
#include <memory>
#include <vector>

namespace {

// Fonts and texts kept per thread (fonts belong to the thread that paints). A picture uses a
// handful of fonts and a few hundred texts; past these limits the oldest font, or all texts of
// a font, are let go, so that a long session's memory stays bounded.
constexpr size_t kFontsKept = 16;
constexpr qsizetype kTextsKeptPerFont = 4096;

// What of a TFont decides its painted shape (its colour and orientation are the painter's).
struct FontKey {
    QString name;
    int height, pixelsPerInch, pitch;
    uint32_t style;
    bool monochrome;
    bool operator==(const FontKey&) const = default;
};

FontKey KeyOf(const TFont& f, bool monochrome) {
    return {f.Name, f.Height, f.PixelsPerInch, f.Pitch, f.Style, monochrome};
}

struct Entry {
    FontKey key;
    QFont font;
    QFontMetrics metrics;
    QHash<QString, int> advances;
};

Entry& EntryOf(const TFont& font, bool monochrome) {
    thread_local std::vector<std::unique_ptr<Entry>> entries;
    const FontKey key = KeyOf(font, monochrome);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!(entries[i]->key == key)) continue;
        if (i > 0) std::swap(entries[i], entries[i - 1]);  // the fonts in use stay in front
        return *entries[i > 0 ? i - 1 : 0];
    }
    QFont f = font.toQFont();
    if (monochrome) f.setStyleStrategy(QFont::NoAntialias);
    if (entries.size() >= kFontsKept) entries.pop_back();
    entries.push_back(std::make_unique<Entry>(Entry{key, f, QFontMetrics(f), {}}));
    return *entries.back();
}

}  // namespace

const QFont& CanvasFont(const TFont& font, bool monochrome) { return EntryOf(font, monochrome).font; }

CanvasTextSize CanvasTextExtent(const TFont& font, bool monochrome, const QString& text) {
    Entry& e = EntryOf(font, monochrome);
    auto found = e.advances.constFind(text);
    if (found == e.advances.constEnd()) {
        if (e.advances.size() >= kTextsKeptPerFont) e.advances.clear();
        found = e.advances.insert(text, e.metrics.horizontalAdvance(text));
    }
    return {*found, e.metrics.height(), e.metrics.ascent()};
}
