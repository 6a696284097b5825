#pragma once
// The class library's pictures: the graphic base with its bitmap, icon and metafile, and the
// picture that holds one of them. A bitmap is a QImage (32 bits a pixel, whatever pixel
// format it reports) with a canvas that draws on it; a monochrome bitmap keeps its pixels
// black and white. Handles and palettes do not exist on this platform and read as 0.
#include "platform/base/LibErrors.h"
#include "platform/base/Persistent.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Colors.h"

#include <QByteArray>
#include <QImage>
#include <QString>

class QPainter;

DEDAR_LIB_ERROR(EInvalidGraphic, EClassLibError);
DEDAR_LIB_ERROR(EInvalidGraphicOperation, EClassLibError);

enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
enum TTransparentMode { tmAuto, tmFixed };
enum TBitmapHandleType { bmDIB, bmDDB };

// The image as black and white pixels (each the nearer of the two).
QImage MonochromeImage(const QImage& image);

// The largest bitmap, in pixels (512 MB at 32 bits a pixel): well above a printed page at
// 600 dots an inch, and below what would exhaust a workstation's memory.
constexpr int64_t kMaxBitmapPixels = int64_t(1) << 27;

class TGraphic : public TPersistent {
    Q_OBJECT
public:
    using TPersistent::TPersistent;

    virtual bool Empty() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetWidth(int width) = 0;
    virtual void SetHeight(int height) = 0;
    virtual bool Transparent() const { return transparent_; }
    virtual void SetTransparent(bool transparent) { transparent_ = transparent; }
    bool Modified = false;
    bool PaletteModified = false;

    // Paints the graphic scaled into the target, with the painter's composition.
    virtual void Paint(QPainter& painter, const QRect& target) const = 0;
    // Reads the graphic from the bytes of its file format; gives the number of bytes it took.
    // EInvalidGraphic when they hold no such graphic.
    virtual qsizetype LoadFromData(const QByteArray& data) = 0;
    virtual QByteArray SaveToData() const = 0;
    // EFOpenError / EFCreateError when the file cannot be read or written.
    void LoadFromFile(const QString& fileName);
    void SaveToFile(const QString& fileName) const;

private:
    bool transparent_ = false;
};

class TBitmap : public TGraphic {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TBitmap(QObject* parent = nullptr);
    void Assign(const QObject* source) override;

    // A bitmap keeps its width while its height is 0, and the other way round; it has pixels
    // only when both are set.
    bool Empty() const override { return image_.isNull(); }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    // New pixels are white; what was there stays at the top left. EOutOfMemory past
    // kMaxBitmapPixels.
    void SetWidth(int width) override { SetSize(width, Height()); }
    void SetHeight(int height) override { SetSize(Width(), height); }
    void SetSize(int width, int height);

    void Paint(QPainter& painter, const QRect& target) const override;
    // Any image format Qt reads; a BMP file takes only its own bytes.
    qsizetype LoadFromData(const QByteArray& data) override;
    // A BMP file in the bitmap's pixel format.
    QByteArray SaveToData() const override;

    TCanvas* Canvas() const { return canvas_; }
    const QImage& Image() const { return image_; }
    void SetImage(const QImage& image);

    bool Monochrome() const { return monochrome_; }
    void SetMonochrome(bool monochrome);
    int PixelFormat() const { return pixelFormat_; }
    // Reduces the pixels to what the format holds; EInvalidGraphic for pfCustom.
    void SetPixelFormat(int format);
    int HandleType = bmDIB;
    bool IgnorePalette = false;
    // The colour drawn as transparent: the bottom-left pixel unless fixed.
    TColor TransparentColor() const;
    void SetTransparentColor(TColor color);
    int TransparentMode() const { return transparentMode_; }
    void SetTransparentMode(int mode);
    // Turns the bitmap into its mask: the colour white, everything else black.
    void Mask(TColor transparentColor);
    // Gives up the image memory; the picture stays (nothing to give up here).
    void Dormant() {}
    void FreeImage() {}

private:
    void attachCanvas();
    QImage image_;
    int width_ = 0, height_ = 0;
    TCanvas* canvas_;
    bool monochrome_ = false;
    int pixelFormat_ = pfDevice;
    TColor transparentColor_ = tc::clDefault;
    int transparentMode_ = tmAuto;
};

// An icon: an image with its own transparency, in the ICO format. Its size is its image's.
class TIcon : public TGraphic {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TIcon(QObject* parent = nullptr);
    void Assign(const QObject* source) override;

    bool Empty() const override { return image_.isNull(); }
    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    // EInvalidGraphicOperation: an icon's size is fixed.
    void SetWidth(int width) override;
    void SetHeight(int height) override;
    bool Transparent() const override { return true; }

    void Paint(QPainter& painter, const QRect& target) const override;
    qsizetype LoadFromData(const QByteArray& data) override;
    QByteArray SaveToData() const override;
    const QImage& Image() const { return image_; }

private:
    QImage image_;
};

// A metafile keeps its sizes and marks; no metafile format is read or drawn on this platform,
// so a metafile stays empty and writes nothing.
class TMetafile : public TGraphic {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TMetafile(QObject* parent = nullptr);
    void Assign(const QObject* source) override;

    bool Empty() const override { return true; }
    // In pixels of the screen, from and to the hundredths of millimetres.
    int Width() const override;
    int Height() const override;
    void SetWidth(int width) override;
    void SetHeight(int height) override;

    void Paint(QPainter&, const QRect&) const override {}
    qsizetype LoadFromData(const QByteArray& data) override;
    QByteArray SaveToData() const override { return {}; }
    void Clear();

    int MMWidth = 0;   // hundredths of a millimetre
    int MMHeight = 0;
    bool Enhanced = true;
    uint16_t Inch = 0;
};

// Holds one graphic of any kind and makes the kind asked for on demand.
class TPicture : public TPersistent {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TPicture(QObject* parent = nullptr);
    void Assign(const QObject* source) override;

    TGraphic* Graphic() const { return graphic_; }
    // Holds a copy of the graphic (nothing for null).
    void SetGraphic(const TGraphic* graphic);
    // The held graphic as a bitmap, icon or metafile: a new empty one replaces a graphic of
    // another kind.
    TBitmap* Bitmap();
    TIcon* Icon();
    TMetafile* Metafile();
    int Width() const { return graphic_ ? graphic_->Width() : 0; }
    int Height() const { return graphic_ ? graphic_->Height() : 0; }

    // The kind of graphic follows the file's extension (.bmp, .ico, .emf, .wmf, and the
    // image formats Qt reads); EInvalidGraphic for an unknown extension.
    void LoadFromFile(const QString& fileName);
    void SaveToFile(const QString& fileName) const;

private:
    template <class G>
    G* forceType();
    TGraphic* graphic_ = nullptr;
};
