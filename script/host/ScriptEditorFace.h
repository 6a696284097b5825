#pragma once
// What the script host asks of the editor window it serves, for the scripts' drawing names:
// the drawing image (imDraw), the canvas of its picture's bitmap (CanvasDedar) and the filled
// rectangle on that canvas (RisRexctangle). The sketch editor window implements it; a host
// whose window does not leaves those names unresolved.
class QObject;

class TScriptEditorFace {
public:
    virtual ~TScriptEditorFace() = default;
    virtual QObject* DrawImage() = 0;
    virtual QObject* DrawCanvas() = 0;
    // Fills the rectangle between the corners with the canvas's brush, outlined with its pen.
    virtual void FillRectCoords(int x1, int y1, int x2, int y2) = 0;
};
