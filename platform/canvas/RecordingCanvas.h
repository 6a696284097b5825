#pragma once
// A canvas for tests that writes down every drawing operation with the pen, brush and font
// it is drawn with, one line each, such as
//   "LineTo 0,0,10,0 pen=$0000FF/1/0/4"     (from and to; pen colour, width, style, mode)
//   "Rectangle 0,0,10,5 pen=$000000/1/0/4 brush=$FFFFFF/0"
//   "TextOut 4,2 'Text' font=Arial/8/$000000"
// It paints too when it is given an image; without one it only records.
#include "platform/canvas/Canvas.h"

#include <QStringList>

class TRecordingCanvas : public TCanvas {
    Q_OBJECT
public:
    explicit TRecordingCanvas(QObject* parent = nullptr);

    QStringList Operations;

protected:
    void Record(const char* op, const QList<int>& args, const QString& text) override;
    bool CanDraw() const override;
};
