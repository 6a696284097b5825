#pragma once
// The class library's font, pen and brush: plain values that a canvas reads each time it
// draws. Colours stay 0x00BBGGRR; handles do not exist on this platform and read as 0.
#include "platform/base/Persistent.h"
#include "platform/canvas/Colors.h"

#include <QFont>
#include <QPointer>
#include <QString>

class TBitmap;

// Font styles, the bits of TFont::Style.
enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
enum TFontPitch { fpDefault, fpVariable, fpFixed };
enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode {
    pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot, pmMergeNotPen,
    pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor,
};
enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

// Screen resolution of the class library's fonts (pixels per inch).
constexpr int kScreenPixelsPerInch = 96;

// The class library's MulDiv: a * b / c rounded to the nearest, halves away from zero.
int MulDiv(int a, int b, int c);

class TFont : public TPersistent {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFont(QObject* parent = nullptr);
    void Assign(const QObject* source) override;

    QString Name = QStringLiteral("MS Sans Serif");
    // Negative: the character height in pixels; positive: the cell height with its leading.
    int Height = -11;
    int PixelsPerInch = kScreenPixelsPerInch;
    int Charset = 1;  // the default character set
    TColor Color = tc::clWindowText;
    int Pitch = fpDefault;
    uint32_t Style = 0;  // bits of TFontStyle
    int Orientation = 0;  // tenths of a degree, counter-clockwise

    // Points, from and to the height.
    int Size() const;
    void SetSize(int points);
    // The font to paint with.
    QFont toQFont() const;
};

class TPen : public TPersistent {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TPen(QObject* parent = nullptr);
    void Assign(const QObject* source) override;

    TColor Color = tc::clBlack;
    int Mode = pmCopy;
    int Style = psSolid;
    int Width = 1;
};

class TBrush : public TPersistent {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TBrush(QObject* parent = nullptr);
    void Assign(const QObject* source) override;

    TColor Color = tc::clWhite;
    int Style = bsSolid;
    // A pattern bitmap that fills in place of the colour and style; not owned.
    TBitmap* Bitmap() const;
    void SetBitmap(TBitmap* bitmap);

private:
    QPointer<TBitmap> bitmap_;
};
