/*
 * Loads, converts, paints and saves bitmaps and icons, keeps the size of metafiles, and manages
 * the one graphic a picture holds. File access goes through bytes: the base class reads or writes
 * the file, and each kind decodes or encodes its own data. A bitmap's pixels stay in RGB32, which
 * the scan-line loops rely on, and changes to its pixels or monochrome flag end in attachCanvas so
 * that the canvas learns of them. A picture builds a copied or loaded graphic completely before it
 * deletes the old one.
 */
#include "platform/canvas/Graphics.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <cstring>

namespace {

QString Absolute(const QString& fileName) { return QFileInfo(fileName).absoluteFilePath(); }

QByteArray ReadFile(const QString& fileName) {
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(Absolute(fileName), f.errorString()));
    return f.readAll();
}

// A short write counts as a failure, just like a failed open. Empty data is a success and leaves
// an empty file.
void WriteFile(const QString& fileName, const QByteArray& data) {
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size())
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(Absolute(fileName), f.errorString()));
}

// With no format given, the reader detects it from the content. Empty or unreadable data gives a
// null image and so the exception, which means callers get an image with pixels.
QImage Decode(const QByteArray& data, const char* format = nullptr) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    QImage image = reader.read();
    if (image.isNull()) throw EInvalidGraphic(QStringLiteral("Bitmap image is not valid"));
    return image;
}

QByteArray Encode(const QImage& image, const char* format) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return out;
}

// The size a BMP file gives in its header, when the data starts with one.
qsizetype BmpFileSize(const QByteArray& data) {
    // The file header takes 14 bytes and holds the size at offset 2, copied with memcpy because
    // that address may be unaligned. With 1000 bytes and a stated size of 600 the result is 600; a
    // size below 14 or beyond the data gives -1.
    if (data.size() < 14 || !data.startsWith("BM")) return -1;
    uint32_t size = 0;
    std::memcpy(&size, data.constData() + 2, 4);  // little-endian, as the format is
    return size >= 14 && size <= uint32_t(data.size()) ? qsizetype(size) : -1;
}

QImage WhiteImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The pixels as the format holds them, back in 32 bits.
QImage Reduced(const QImage& image, int format) {
    // The trip through the smaller format loses what it cannot hold, such as all but 32 levels a
    // channel at 15 bits. Coming back to RGB32 is needed because Mask and the other loops read
    // each pixel as a QRgb.
    switch (format) {
    case pf1bit: return MonochromeImage(image);
    case pf4bit: case pf8bit:
        return image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither).convertToFormat(QImage::Format_RGB32);
    case pf15bit: return image.convertToFormat(QImage::Format_RGB555).convertToFormat(QImage::Format_RGB32);
    case pf16bit: return image.convertToFormat(QImage::Format_RGB16).convertToFormat(QImage::Format_RGB32);
    default: return image;
    }
}

}  // namespace

// Works on a copy, as scanLine detaches it from the source. Each pixel passes through TColor to
// share the threshold of MonochromeColor, and the result is still 32 bits a pixel. A null image
// comes back null.
QImage MonochromeImage(const QImage& image) {
    QImage out = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            line[x] = ColorToQColor(MonochromeColor(QColorToColor(QColor::fromRgb(line[x])))).rgb();
    }
    return out;
}

// TGraphic -------------------------------------------------------------------------------------

void TGraphic::LoadFromFile(const QString& fileName) { LoadFromData(ReadFile(fileName)); }

// The data is encoded before WriteFile opens the file, so an exception while encoding leaves an
// existing file untouched.
void TGraphic::SaveToFile(const QString& fileName) const { WriteFile(fileName, SaveToData()); }

// TBitmap --------------------------------------------------------------------------------------

TBitmap::TBitmap(QObject* parent) : TGraphic(parent), canvas_(new TCanvas(this)) { attachCanvas(); }

// The canvas is given the address of the member image_, not a copy, so image_ may be replaced but
// must live as long as the canvas uses it. The monochrome flag is passed by value and has to be
// handed over again after a change.
void TBitmap::attachCanvas() { canvas_->SetSurface(&image_, monochrome_); }

void TBitmap::Assign(const QObject* source) {
    // Null clears the pixels and both sizes, while the pixel format, monochrome flag and
    // transparency settings stay.
    if (!source) {
        SetImage(QImage());
        return;
    }
    if (auto* b = qobject_cast<const TBitmap*>(source)) {
        if (b == this) return;
        // QImage shares its pixels until one side writes, so this is cheap and the bitmaps still
        // change independently. The sizes are copied separately because a 10 by 0 bitmap has a
        // null image that cannot supply them.
        image_ = b->image_;
        width_ = b->width_;
        height_ = b->height_;
        monochrome_ = b->monochrome_;
        pixelFormat_ = b->pixelFormat_;
        transparentColor_ = b->transparentColor_;
        transparentMode_ = b->transparentMode_;
        SetTransparent(b->Transparent());
        attachCanvas();
        return;
    }
    if (auto* icon = qobject_cast<const TIcon*>(source)) {
        // An icon drawn on a bitmap of its size.
        QImage image = WhiteImage(icon->Width(), icon->Height());
        // An empty icon gives a null image, on which no painter can work. The painter ends with
        // this block, before SetImage takes the image.
        if (!icon->Empty()) {
            QPainter p(&image);
            icon->Paint(p, image.rect());
        }
        SetImage(image);
        return;
    }
    TGraphic::Assign(source);
}

// Brings any image to the form the class relies on: RGB32, and black and white if the bitmap is
// monochrome. It resets both sizes from the image, so a null one gives 0 by 0.
void TBitmap::SetImage(const QImage& image) {
    image_ = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
    if (monochrome_) image_ = MonochromeImage(image_);
    width_ = image_.width();
    height_ = image_.height();
    Modified = true;
    attachCanvas();
}

void TBitmap::SetSize(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    // Compares with the stored sizes, not the image's, since these can differ while one side is 0.
    if (width == width_ && height == height_) return;
    QImage grown;
    if (width > 0 && height > 0) {
        // Multiplies in 64 bits, as 65536 by 65536 would overflow an int. A bitmap of 20000 by
        // 10000 is refused, being above 134217728 pixels. Both throws come before SetImage, so a
        // refused size leaves the bitmap unchanged.
        if (int64_t(width) * height > kMaxBitmapPixels) throw EOutOfMemory(QStringLiteral("Out of memory"));
        grown = WhiteImage(width, height);
        if (grown.isNull()) throw EOutOfMemory(QStringLiteral("Out of memory"));
        if (!image_.isNull()) {
            QPainter p(&grown);
            p.drawImage(0, 0, image_);
        }
    }
    // SetImage takes the sizes from the image and would turn 10 by 0 into 0 by 0, so they are set
    // again afterwards. That lets SetWidth(10) and then SetHeight(5) on an empty bitmap end as 10
    // by 5.
    SetImage(grown);
    width_ = width;
    height_ = height;
}

void TBitmap::Paint(QPainter& painter, const QRect& target) const {
    if (image_.isNull()) return;
    if (!Transparent()) {
        painter.drawImage(target, image_);
        return;
    }
    // The transparent colour's pixels let what is below show.
    QImage keyed = image_.convertToFormat(QImage::Format_ARGB32);
    // Going through QColor swaps the byte order: clRed is 0x0000FF as a TColor but 0xFF0000 as a
    // QRgb. The alpha byte is masked off here and in the comparison, so only the colour has to
    // match.
    const QRgb key = ColorToQColor(TransparentColor()).rgb() & 0xFFFFFF;
    for (int y = 0; y < keyed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            if ((line[x] & 0xFFFFFF) == key) line[x] = 0;
    }
    // Source-over makes the zeroed pixels leave the target alone. The mode remains set on the
    // caller's painter.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(target, keyed);
}

// Bytes after a BMP are left out and not counted, so a caller can go on reading behind it; other
// formats take all the data. Decode throws before SetImage runs, so a failed load keeps the old
// picture.
qsizetype TBitmap::LoadFromData(const QByteArray& data) {
    const qsizetype bmp = BmpFileSize(data);
    SetImage(bmp > 0 ? Decode(data.left(bmp), "BMP") : Decode(data));
    return bmp > 0 ? bmp : data.size();
}

QByteArray TBitmap::SaveToData() const {
    if (image_.isNull()) return {};
    // Pixels are held in 32 bits, so the format is applied to a converted copy here. 4 and 8 bits
    // share the indexed conversion, and 15, 16 and 24 bits share the one with 8 bits a channel.
    switch (monochrome_ ? pf1bit : pixelFormat_) {
    case pf1bit: return Encode(image_.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither), "BMP");
    case pf4bit: case pf8bit: return Encode(image_.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither), "BMP");
    case pf15bit: case pf16bit: case pf24bit: return Encode(image_.convertToFormat(QImage::Format_RGB888), "BMP");
    default: return Encode(image_, "BMP");
    }
}

// monochrome_ and pixelFormat_ change together: the flag is set exactly when the format is pf1bit.
// Switching it off gives pfDevice but does not bring back the lost colours.
void TBitmap::SetMonochrome(bool monochrome) {
    if (monochrome == monochrome_) return;
    monochrome_ = monochrome;
    if (monochrome_) image_ = MonochromeImage(image_);
    pixelFormat_ = monochrome_ ? pf1bit : pfDevice;
    attachCanvas();
}

void TBitmap::SetPixelFormat(int format) {
    // The range test relies on pfDevice and pfCustom being the first and last values of the enum.
    if (format == pfCustom || format < pfDevice || format > pfCustom)
        throw EInvalidGraphic(QStringLiteral("Invalid pixel format"));
    if (format == pixelFormat_) return;
    monochrome_ = format == pf1bit;
    pixelFormat_ = format;
    // The reduction is lasting: going to pf8bit and then to pf24bit keeps the reduced colours.
    if (!image_.isNull()) image_ = Reduced(image_, format);
    attachCanvas();
}

// A fixed colour wins, unless it is clDefault, which falls through to the automatic choice. The
// null test must come before the pixel is read, as an empty image has no bottom row.
TColor TBitmap::TransparentColor() const {
    if (transparentMode_ == tmFixed && transparentColor_ != tc::clDefault) return transparentColor_;
    if (monochrome_) return tc::clWhite;
    if (image_.isNull()) return tc::clWhite;
    return QColorToColor(QColor::fromRgb(image_.pixel(0, image_.height() - 1)));
}

void TBitmap::SetTransparentColor(TColor color) {
    transparentColor_ = color;
    transparentMode_ = color == tc::clDefault ? tmAuto : tmFixed;
}

// Going from automatic to fixed freezes the colour in effect now, so later drawing on the
// bottom-left pixel no longer changes it. The old mode is tested before it is overwritten; a
// colour that is already fixed stays.
void TBitmap::SetTransparentMode(int mode) {
    if (mode == tmAuto) transparentColor_ = tc::clDefault;
    else if (transparentMode_ == tmAuto) transparentColor_ = TransparentColor();
    transparentMode_ = mode;
}

void TBitmap::Mask(TColor transparentColor) {
    const QRgb key = ColorToQColor(transparentColor).rgb() & 0xFFFFFF;
    for (int y = 0; y < image_.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        for (int x = 0; x < image_.width(); ++x)
            line[x] = (line[x] & 0xFFFFFF) == key ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    }
    // The loop has left only black and white, so the flag and format are set directly, without the
    // threshold pass of SetMonochrome.
    monochrome_ = true;
    pixelFormat_ = pf1bit;
    attachCanvas();
}

// TIcon ----------------------------------------------------------------------------------------

TIcon::TIcon(QObject* parent) : TGraphic(parent) {}

void TIcon::Assign(const QObject* source) {
    if (!source) {
        image_ = QImage();
        return;
    }
    if (auto* icon = qobject_cast<const TIcon*>(source)) {
        image_ = icon->image_;
        return;
    }
    TGraphic::Assign(source);
}

void TIcon::SetWidth(int) { throw EInvalidGraphicOperation(QStringLiteral("Cannot change the size of an icon")); }

void TIcon::SetHeight(int) { throw EInvalidGraphicOperation(QStringLiteral("Cannot change the size of an icon")); }

void TIcon::Paint(QPainter& painter, const QRect& target) const {
    if (image_.isNull()) return;
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(target, image_);
}

qsizetype TIcon::LoadFromData(const QByteArray& data) {
    QImage image = Decode(data, "ICO");
    // ARGB32 keeps the icon's alpha, which Paint blends with. A decoding error leaves the previous
    // image in place.
    image_ = image.convertToFormat(QImage::Format_ARGB32);
    return data.size();
}

QByteArray TIcon::SaveToData() const { return image_.isNull() ? QByteArray() : Encode(image_, "ICO"); }

// TMetafile ------------------------------------------------------------------------------------

namespace {
constexpr int kHundredthsOfMmPerInch = 2540;
}

TMetafile::TMetafile(QObject* parent) : TGraphic(parent) {}

void TMetafile::Assign(const QObject* source) {
    if (!source) return Clear();
    if (auto* m = qobject_cast<const TMetafile*>(source)) {
        MMWidth = m->MMWidth;
        MMHeight = m->MMHeight;
        Enhanced = m->Enhanced;
        Inch = m->Inch;
        return;
    }
    TGraphic::Assign(source);
}

// 2540 hundredths of a millimetre give 96 pixels. Setting a width of 100 stores 2646, which reads
// back as 100: a pixel spans about 26 units, so the rounding does not show.
int TMetafile::Width() const { return MulDiv(MMWidth, kScreenPixelsPerInch, kHundredthsOfMmPerInch); }

int TMetafile::Height() const { return MulDiv(MMHeight, kScreenPixelsPerInch, kHundredthsOfMmPerInch); }

void TMetafile::SetWidth(int width) { MMWidth = MulDiv(width, kHundredthsOfMmPerInch, kScreenPixelsPerInch); }

void TMetafile::SetHeight(int height) { MMHeight = MulDiv(height, kHundredthsOfMmPerInch, kScreenPixelsPerInch); }

qsizetype TMetafile::LoadFromData(const QByteArray&) {
    throw EInvalidGraphic(QStringLiteral("Metafiles are not read on this platform"));
}

// Enhanced keeps its value.
void TMetafile::Clear() {
    MMWidth = MMHeight = 0;
    Inch = 0;
}

// TPicture -------------------------------------------------------------------------------------

TPicture::TPicture(QObject* parent) : TPersistent(parent) {}

void TPicture::Assign(const QObject* source) {
    if (!source) return SetGraphic(nullptr);
    if (auto* p = qobject_cast<const TPicture*>(source)) return SetGraphic(p->graphic_);
    if (auto* g = qobject_cast<const TGraphic*>(source)) return SetGraphic(g);
    TPersistent::Assign(source);
}

void TPicture::SetGraphic(const TGraphic* graphic) {
    TGraphic* copy = nullptr;
    if (graphic) {
        // Creates the same class as the source through its meta-object, which needs a Q_INVOKABLE
        // constructor taking a QObject parent; without one the result is null and this throws.
        copy = static_cast<TGraphic*>(graphic->metaObject()->newInstance(Q_ARG(QObject*, this)));
        if (!copy) throw EInvalidGraphic(QStringLiteral("Unknown picture format"));
        copy->Assign(graphic);
    }
    // Deleted only after the copy is complete, so a picture can be given its own graphic and a
    // failed copy keeps the old one. Pointers obtained earlier from Graphic() or Bitmap() are
    // invalid from here on.
    delete graphic_;
    graphic_ = copy;
}

// Asking for another kind discards the held graphic without converting it: Bitmap() on a picture
// with an icon gives an empty bitmap. If the kind already matches, the same object comes back with
// its content.
template <class G>
G* TPicture::forceType() {
    if (auto* g = qobject_cast<G*>(graphic_)) return g;
    delete graphic_;
    auto* g = new G(this);
    graphic_ = g;
    return g;
}

TBitmap* TPicture::Bitmap() { return forceType<TBitmap>(); }

TIcon* TPicture::Icon() { return forceType<TIcon>(); }

TMetafile* TPicture::Metafile() { return forceType<TMetafile>(); }

void TPicture::LoadFromFile(const QString& fileName) {
    const QString ext = QFileInfo(fileName).suffix().toLower();
    TGraphic* graphic = nullptr;
    // Tested before Qt's own list, which can include ico and would then make a bitmap of it.
    if (ext == QLatin1String("ico")) graphic = new TIcon(this);
    else if (ext == QLatin1String("emf") || ext == QLatin1String("wmf")) graphic = new TMetafile(this);
    else if (QImageReader::supportedImageFormats().contains(ext.toLatin1())) graphic = new TBitmap(this);
    else throw EInvalidGraphic(QStringLiteral("Unknown picture file extension (.%1)").arg(ext));
    // The new graphic loads while the old one is still held, so an error leaves the picture as it
    // was. That includes metafiles, whose loading throws.
    try {
        graphic->LoadFromFile(fileName);
    } catch (...) {
        delete graphic;
        throw;
    }
    delete graphic_;
    graphic_ = graphic;
}

// With no graphic held, no file is created.
void TPicture::SaveToFile(const QString& fileName) const {
    if (graphic_) graphic_->SaveToFile(fileName);
}
