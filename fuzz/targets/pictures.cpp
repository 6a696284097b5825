// Picture files as scripts load them: bitmaps (a BMP takes only its own bytes from a stream;
// any other format Qt reads is taken whole) and icons. The first byte picks the reader.
#include "fuzz/FuzzSupport.h"
#include "platform/canvas/Graphics.h"

#include <QBuffer>
#include <QImageWriter>

// Drops the first byte and gives the rest to one reader, a bitmap for an even value and an icon
// for an odd one. A bitmap that loads must have used at least one byte and no more than it was
// given, and must keep its width and height when saved and loaded again; an icon is only loaded.
// EInvalidGraphic ends the input quietly, while any other exception escapes. The seeds carry the
// same leading byte, so each starts in the reader it was made for.
void FuzzOne(QByteArrayView data) {
    if (data.isEmpty()) return;
    const QByteArray bytes = data.sliced(1).toByteArray();
    try {
        // Where char is signed an odd byte can give -1 (0xFF does), so the test is against 0 and
        // not against 1.
        if (data[0] % 2 == 0) {
            TBitmap bitmap;
            const qsizetype used = bitmap.LoadFromData(bytes);
            FUZZ_CHECK(used > 0 && used <= bytes.size(), QStringLiteral("a bitmap took %1 of %2 bytes").arg(used).arg(bytes.size()));
            TBitmap again;
            again.LoadFromData(bitmap.SaveToData());
            FUZZ_CHECK(again.Width() == bitmap.Width() && again.Height() == bitmap.Height(),
                       QStringLiteral("a written bitmap reads back at another size"));
        } else {
            TIcon icon;
            icon.LoadFromData(bytes);
        }
    } catch (const EInvalidGraphic&) {
    }
}

namespace {

QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return out;
}

}  // namespace

void FuzzSeeds(FuzzSeedWriter& out) {
    TBitmap bitmap;
    bitmap.SetSize(5, 3);
    bitmap.Canvas()->MoveTo(0, 0);
    bitmap.Canvas()->LineTo(4, 2);
    const QByteArray bmp = bitmap.SaveToData();
    out.add(QStringLiteral("bitmap"), QByteArray(1, '\0') + bmp);
    out.add(QStringLiteral("bitmap-and-more"), QByteArray(1, '\0') + bmp + "tail of the stream");
    out.add(QStringLiteral("bitmap-cut"), QByteArray(1, '\0') + bmp.left(bmp.size() / 2));
    // The plain BMP bytes were saved above, so the change to one bit reaches only this seed and
    // the PNG after it.
    bitmap.SetMonochrome(true);
    out.add(QStringLiteral("bitmap-1bit"), QByteArray(1, '\0') + bitmap.SaveToData());
    out.add(QStringLiteral("png"), QByteArray(1, '\0') + Encoded(bitmap.Image(), "PNG"));
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(qRgba(200, 10, 10, 128));
    out.add(QStringLiteral("icon"), QByteArray(1, '\1') + Encoded(icon, "ICO"));
}
