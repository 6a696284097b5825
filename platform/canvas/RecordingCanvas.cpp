/*
 * Writes drawing operations as lines of text in Operations, in the order recorded. Each line takes
 * the font, pen and brush values at the moment of the call, so later changes to them do not alter
 * it.
 */
#include "platform/canvas/RecordingCanvas.h"

namespace {

// Pads to at least six digits: clRed gives $0000FF, while a system colour such as clWindowText
// shows all eight, $80000008.
QString Hex(TColor c) { return QStringLiteral("$%1").arg(uint32_t(c), 6, 16, QLatin1Char('0')).toUpper(); }

// Names must match exactly; an operation missing from these lists is recorded without its pen or
// brush.
bool UsesPen(QLatin1StringView op) {
    for (const char* name : {"LineTo", "Polyline", "Polygon", "Rectangle", "RoundRect", "Ellipse", "Arc", "Chord", "Pie"})
        if (op == QLatin1StringView(name)) return true;
    return false;
}

bool UsesBrush(QLatin1StringView op) {
    for (const char* name : {"Polygon", "Rectangle", "RoundRect", "Ellipse", "Chord", "Pie", "FillRect", "FrameRect",
                             "FloodFill", "TextOut", "TextRect", "BrushCopy"})
        if (op == QLatin1StringView(name)) return true;
    return false;
}

}  // namespace

TRecordingCanvas::TRecordingCanvas(QObject* parent) : TCanvas(parent) {}

bool TRecordingCanvas::CanDraw() const { return Surface() && !Surface()->isNull(); }

// With default pen and brush values, a rectangle reads "Rectangle 0,0,10,10 pen=$000000/1/0/4
// brush=$FFFFFF/0". Text is left out only when null; an empty string still gets its quotes and
// font.
void TRecordingCanvas::Record(const char* op, const QList<int>& args, const QString& text) {
    const QLatin1StringView name(op);
    QStringList numbers;
    for (int a : args) numbers << QString::number(a);
    QString line = name + QLatin1Char(' ') + numbers.join(QLatin1Char(','));
    if (!text.isNull()) line += QStringLiteral(" '%1' font=%2/%3/%4").arg(text, Font()->Name).arg(Font()->Size()).arg(Hex(Font()->Color));
    if (UsesPen(name))
        line += QStringLiteral(" pen=%1/%2/%3/%4").arg(Hex(Pen()->Color)).arg(Pen()->Width).arg(Pen()->Style).arg(Pen()->Mode);
    if (UsesBrush(name)) line += QStringLiteral(" brush=%1/%2").arg(Hex(Brush()->Color)).arg(Brush()->Style);
    Operations << line;
}
