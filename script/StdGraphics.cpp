/*
 * Makes the drawing classes usable from scripts by registering their constants, methods and
 * properties with the interpreter's adapter. RegisterGraphicsAdapter is the entry and runs one
 * registration function per group of classes, then registers the exception classes. Each
 * registered handler finds its native object through Self, converts arguments with the Lib and
 * ValueTo helpers, calls the object and leaves any result in the value it was given. Loading and
 * saving through streams goes through one pair of helpers that work on the TGraphic base. Members
 * with no counterpart here are entered as absent, or read as empty values.
 */
#include "script/StdGraphics.h"

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Graphics.h"
#include "script/ScriptExceptionClasses.h"
#include "script/StdClassesStreams.h"
#include "script/StdObjects.h"
#include "script/StdWindows.h"

namespace ScriptClass {
// Exceptions of the unit's classes, so that a script's E.ClassName names them.
class EInvalidGraphic : public Exception {
    Q_OBJECT
};
// The classes carry no members of their own; their type is what matters. Because Q_OBJECT stands
// in a source file, the generated StdGraphics.moc must be included at the end, or their
// staticMetaObject, used in RegisterGraphicsAdapter, would have no definition.
class EInvalidGraphicOperation : public Exception {
    Q_OBJECT
};
class EInvalidOperation : public Exception {
    Q_OBJECT
};
}  // namespace ScriptClass

namespace {

using V = ScriptValue;
using Args = TScriptInterpArgs;
using A = TScriptInterpAdapter;

// The unit name under which the constants and classes below are registered; the exception classes
// are registered without it.
const QString kUnit = QStringLiteral("Graphics");

int IntArg(const Args& a, int i) { return LibInt(a.arg(i)); }
QString TextArg(const Args& a, int i) { return LibText(a.arg(i)); }
// Turns a script's rectangle value into the canvas's own rectangle type, edge by edge. The result
// is a copy, so nothing a canvas method does to it reaches the script's variable.
TRect RectArg(const Args& a, int i) {
    const ScriptRectRec r = ValueToRect(a.arg(i));
    return {r.Left, r.Top, r.Right, r.Bottom};
}

// Enumerations read as unsigned 8-bit values and take any integer, kept in 8 bits.
V Enum(int v) { return V::fromByte(uint8_t(v)); }
// The cast wraps rather than refuses: 256 becomes 0 and -1 becomes 255. No check against the
// number of names in the enumeration is made here.
int EnumIn(const V& v) { return uint8_t(LibInt(v)); }

// Handles do not exist here: they read as 0 and what is written to them is not kept.
void NoHandle(V& v, Args&) { v = V::fromInt(0); }
// Paired with NoHandle so that a script assigning a handle still runs on. Neither function looks
// at the instance or at the value assigned.
void IgnoreHandle(V&, Args&) {}

// This and the next helpers fetch the native object a member was called on, typed for the class
// being registered. A handler must use the one that fits its class or a base of it, as
// LoadFromStream does with Gr for bitmaps and icons.
TFont* Fo(const Args& a) { return Self<TFont>(a); }
TPen* Pe(const Args& a) { return Self<TPen>(a); }
TBrush* Br(const Args& a) { return Self<TBrush>(a); }
TCanvas* Cv(const Args& a) { return Self<TCanvas>(a); }
TGraphic* Gr(const Args& a) { return Self<TGraphic>(a); }
TPicture* Pi(const Args& a) { return Self<TPicture>(a); }
TMetafile* Mf(const Args& a) { return Self<TMetafile>(a); }
TBitmap* Bm(const Args& a) { return Self<TBitmap>(a); }

// Assign(source): the class library's copy; a source of another kind raises EConvertError.
template <class T>
void AssignFrom(V&, Args& a) {
    // The source is asked for only as a TPersistent, so the choice of which kinds can be copied is
    // left to the Assign of the target class.
    Self<T>(a)->Assign(ObjectArg<TPersistent>(a.arg(0)));
}

template <class T>
void Create(V& v, Args&) {
    // The new object has no parent and goes straight to AdoptObject, and no pointer to it is kept
    // here. Objects that already belong to something, such as a bitmap's canvas, are returned with
    // ObjectToValue instead.
    v = AdoptObject(new T);
}

// Graphics read from and written to a stream at its position; the stream moves past them.
void LoadGraphic(TGraphic* g, const V& streamValue) {
    TStream* stream = ObjectArg<TStream>(streamValue);
    // InvalidCast must not return: the lines after it use the stream without another check.
    // SaveGraphic relies on the same.
    if (!stream) InvalidCast();
    // The start has to be taken before ReadRest, which moves the position to the end of the
    // stream.
    const qint64 start = stream->Position();
    const qsizetype used = g->LoadFromData(stream->ReadRest());
    // Puts the position just after the bytes the graphic used, so that several items stored one
    // after another can be read in turn. With a start of 10, 100 bytes left and 60 of them used,
    // the stream goes from 110 back to 70.
    stream->SetPosition(start + used);
}

void SaveGraphic(const TGraphic* g, const V& streamValue) {
    TStream* stream = ObjectArg<TStream>(streamValue);
    if (!stream) InvalidCast();
    // The whole image is built in memory before anything is written, so a failure while encoding
    // leaves the stream as it was. WriteBuffer then raises EWriteError if not all bytes can be
    // written, where a plain Write would just return a smaller number.
    const QByteArray data = g->SaveToData();
    stream->WriteBuffer(data.constData(), data.size());
}

// Needs nothing but the TGraphic base, so the TGraphic, TBitmap and TIcon registrations share it.
// SaveToStream below also serves TMetafile.
void LoadFromStream(V&, Args& a) { LoadGraphic(Gr(a), a.arg(0)); }
void SaveToStream(V&, Args& a) { SaveGraphic(Gr(a), a.arg(0)); }

// Fonts, pens, brushes -------------------------------------------------------------------------

void RegisterFontPenBrush(A& r) {
    // The names are passed without numbers, so their place in the list is all that can set their
    // values. Inserting or reordering names would change what scripts pass to the setters below;
    // this holds for the other constant lists in this file too.
    AddCountedConstants(r, kUnit, {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"});
    AddCountedConstants(r, kUnit, {"fpDefault", "fpVariable", "fpFixed"});
    AddCountedConstants(r, kUnit, {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"});
    AddCountedConstants(r, kUnit, {"pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy", "pmMergePenNot",
                                   "pmMaskPenNot", "pmMergeNotPen", "pmMaskNotPen", "pmMerge", "pmNotMerge", "pmMask",
                                   "pmNotMask", "pmXor", "pmNotXor"});
    AddCountedConstants(r, kUnit, {"bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal", "bsBDiagonal",
                                   "bsCross", "bsDiagCross"});

    r.AddClass(kUnit, &TFont::staticMetaObject, QStringLiteral("TFont"));
    // In a getter v is the result to fill; in a setter v arrives holding the assigned value. The
    // number after a handler is its count of arguments. Style is a set and is masked with 0xF, one
    // bit for each of the four fs names above: 0x13 is stored as 0x3, bold and italic. Size goes
    // through methods of the font, whereas Height is set directly as a field.
    StdMembers(r, &TFont::staticMetaObject)
        .get("Create", Create<TFont>)
        .get("Assign", AssignFrom<TFont>, 1)
        .getSet("Handle", NoHandle, IgnoreHandle)
        .getSet("PixelsPerInch", [](V& v, Args& a) { v = V::fromInt(Fo(a)->PixelsPerInch); },
                [](V& v, Args& a) { Fo(a)->PixelsPerInch = LibInt(v); })
        .getSet("Charset", [](V& v, Args& a) { v = Enum(Fo(a)->Charset); },
                [](V& v, Args& a) { Fo(a)->Charset = EnumIn(v); })
        .getSet("Color", [](V& v, Args& a) { v = V::fromInt(Fo(a)->Color); },
                [](V& v, Args& a) { Fo(a)->Color = LibInt(v); })
        .getSet("Height", [](V& v, Args& a) { v = V::fromInt(Fo(a)->Height); },
                [](V& v, Args& a) { Fo(a)->Height = LibInt(v); })
        .getSet("Name", [](V& v, Args& a) { v = TextValue(Fo(a)->Name); },
                [](V& v, Args& a) { Fo(a)->Name = LibText(v); })
        .getSet("Pitch", [](V& v, Args& a) { v = Enum(Fo(a)->Pitch); },
                [](V& v, Args& a) { Fo(a)->Pitch = EnumIn(v); })
        .getSet("Size", [](V& v, Args& a) { v = V::fromInt(Fo(a)->Size()); },
                [](V& v, Args& a) { Fo(a)->SetSize(LibInt(v)); })
        .getSet("Style", [](V& v, Args& a) { v = SetToValue(Fo(a)->Style); },
                [](V& v, Args& a) { Fo(a)->Style = ValueToSet(v) & 0xF; });

    r.AddClass(kUnit, &TPen::staticMetaObject, QStringLiteral("TPen"));
    // Mode and Style are cut to 8 bits by EnumIn, while Color and Width are stored as the full
    // integer, with no range check at this level.
    StdMembers(r, &TPen::staticMetaObject)
        .get("Create", Create<TPen>)
        .get("Assign", AssignFrom<TPen>, 1)
        .getSet("Handle", NoHandle, IgnoreHandle)
        .getSet("Color", [](V& v, Args& a) { v = V::fromInt(Pe(a)->Color); },
                [](V& v, Args& a) { Pe(a)->Color = LibInt(v); })
        .getSet("Mode", [](V& v, Args& a) { v = Enum(Pe(a)->Mode); },
                [](V& v, Args& a) { Pe(a)->Mode = EnumIn(v); })
        .getSet("Style", [](V& v, Args& a) { v = Enum(Pe(a)->Style); },
                [](V& v, Args& a) { Pe(a)->Style = EnumIn(v); })
        .getSet("Width", [](V& v, Args& a) { v = V::fromInt(Pe(a)->Width); },
                [](V& v, Args& a) { Pe(a)->Width = LibInt(v); });

    r.AddClass(kUnit, &TBrush::staticMetaObject, QStringLiteral("TBrush"));
    // Bitmap passes an object in both directions, through the brush's own methods, while Color and
    // Style are plain fields written directly.
    StdMembers(r, &TBrush::staticMetaObject)
        .get("Create", Create<TBrush>)
        .get("Assign", AssignFrom<TBrush>, 1)
        .getSet("Bitmap", [](V& v, Args& a) { v = ObjectToValue(Br(a)->Bitmap()); },
                [](V& v, Args& a) { Br(a)->SetBitmap(ObjectArg<TBitmap>(v)); })
        .getSet("Handle", NoHandle, IgnoreHandle)
        .getSet("Color", [](V& v, Args& a) { v = V::fromInt(Br(a)->Color); },
                [](V& v, Args& a) { Br(a)->Color = LibInt(v); })
        .getSet("Style", [](V& v, Args& a) { v = Enum(Br(a)->Style); },
                [](V& v, Args& a) { Br(a)->Style = EnumIn(v); });
}

// Canvas ---------------------------------------------------------------------------------------

// Eight coordinates of an arc, a chord or a pie.
template <void (TCanvas::*Shape)(int, int, int, int, int, int, int, int)>
void ArcShape(V&, Args& a) {
    (Cv(a)->*Shape)(IntArg(a, 0), IntArg(a, 1), IntArg(a, 2), IntArg(a, 3), IntArg(a, 4), IntArg(a, 5),
                    IntArg(a, 6), IntArg(a, 7));
}

// Canvas.Font := f copies f into the canvas's own font (nil: the class library's error).
template <class T, T* (TCanvas::*Part)() const>
void AssignPart(V& v, Args& a) {
    (Cv(a)->*Part)()->Assign(ObjectArg<T>(v));
}

// Registers the canvas. Drawing handlers only unpack arguments in the script's order and pass them
// on, so the index given to each IntArg or RectArg must match the parameter order of the canvas
// method.
void RegisterCanvas(A& r) {
    AddCountedConstants(r, kUnit, {"fsSurface", "fsBorder"});
    AddCountedConstants(r, kUnit, {"fmAlternate", "fmWinding"});
    AddCountedConstants(r, kUnit, {"csHandleValid", "csFontValid", "csPenValid", "csBrushValid"});

    r.AddClass(kUnit, &TCanvas::staticMetaObject, QStringLiteral("TCanvas"));
    // Arc, Chord and Pie share one template, with the canvas method as its parameter. Assigning
    // Brush, Font or Pen copies into the part the canvas already has, so the script's object stays
    // separate and later changes to it do not reach the canvas. Reading the same property returns
    // the canvas's own part, so changes made through that do. Nothing here pairs Lock with Unlock;
    // the script has to balance them.
    StdMembers(r, &TCanvas::staticMetaObject)
        .get("Create", Create<TCanvas>)
        .get("Arc", ArcShape<&TCanvas::Arc>, 8)
        .get("BrushCopy", [](V&, Args& a) {
            // The destination rectangle comes first and the source rectangle third, after the
            // bitmap; CopyRect and its source canvas follow the same order.
            Cv(a)->BrushCopy(RectArg(a, 0), ObjectArg<TBitmap>(a.arg(1)), RectArg(a, 2), LibInt(a.arg(3)));
        }, 4)
        .get("Chord", ArcShape<&TCanvas::Chord>, 8)
        .get("CopyRect", [](V&, Args& a) { Cv(a)->CopyRect(RectArg(a, 0), ObjectArg<TCanvas>(a.arg(1)), RectArg(a, 2)); }, 3)
        .get("Draw", [](V&, Args& a) { Cv(a)->Draw(IntArg(a, 0), IntArg(a, 1), ObjectArg<TGraphic>(a.arg(2))); }, 3)
        .get("DrawFocusRect", [](V&, Args& a) { Cv(a)->DrawFocusRect(RectArg(a, 0)); }, 1)
        .get("Ellipse", [](V&, Args& a) { Cv(a)->Ellipse(IntArg(a, 0), IntArg(a, 1), IntArg(a, 2), IntArg(a, 3)); }, 4)
        .get("FillRect", [](V&, Args& a) { Cv(a)->FillRect(RectArg(a, 0)); }, 1)
        .get("FloodFill", [](V&, Args& a) {
            // The last argument, the fill style, goes through LibInt and not EnumIn, so it reaches
            // the canvas uncut: 300 stays 300, where EnumIn would make it 44.
            Cv(a)->FloodFill(IntArg(a, 0), IntArg(a, 1), LibInt(a.arg(2)), LibInt(a.arg(3)));
        }, 4)
        .get("FrameRect", [](V&, Args& a) { Cv(a)->FrameRect(RectArg(a, 0)); }, 1)
        .get("LineTo", [](V&, Args& a) { Cv(a)->LineTo(IntArg(a, 0), IntArg(a, 1)); }, 2)
        .get("Lock", [](V&, Args& a) { Cv(a)->Lock(); })
        .get("MoveTo", [](V&, Args& a) { Cv(a)->MoveTo(IntArg(a, 0), IntArg(a, 1)); }, 2)
        .get("Pie", ArcShape<&TCanvas::Pie>, 8)
        // Polygons and polylines take open arrays of points, which scripts cannot build here;
        // the cabinet bindings offer them with their points as arguments.
        .absent("Polygon", "TCanvas.Polygon", 1)
        .absent("Polyline", "TCanvas.Polyline", 1)
        .get("Rectangle", [](V&, Args& a) { Cv(a)->Rectangle(IntArg(a, 0), IntArg(a, 1), IntArg(a, 2), IntArg(a, 3)); }, 4)
        .get("Refresh", [](V&, Args& a) { Cv(a)->Refresh(); })
        .get("RoundRect", [](V&, Args& a) {
            // The first four numbers are the edges of the rectangle, the last two the width and
            // height of the ellipse that rounds its corners.
            Cv(a)->RoundRect(IntArg(a, 0), IntArg(a, 1), IntArg(a, 2), IntArg(a, 3), IntArg(a, 4), IntArg(a, 5));
        }, 6)
        .get("StretchDraw", [](V&, Args& a) { Cv(a)->StretchDraw(RectArg(a, 0), ObjectArg<TGraphic>(a.arg(1))); }, 2)
        // A size record the class library returns by value, which has no registered type.
        .absent("TextExtent", "TCanvas.TextExtent", 1)
        .get("TextHeight", [](V& v, Args& a) { v = V::fromInt(Cv(a)->TextHeight(TextArg(a, 0))); }, 1)
        .get("TextOut", [](V&, Args& a) { Cv(a)->TextOut(IntArg(a, 0), IntArg(a, 1), TextArg(a, 2)); }, 3)
        .get("TextRect", [](V&, Args& a) { Cv(a)->TextRect(RectArg(a, 0), IntArg(a, 1), IntArg(a, 2), TextArg(a, 3)); }, 4)
        .get("TextWidth", [](V& v, Args& a) { v = V::fromInt(Cv(a)->TextWidth(TextArg(a, 0))); }, 1)
        .get("TryLock", [](V& v, Args& a) { v = V::fromBool(Cv(a)->TryLock()); })
        .get("Unlock", [](V&, Args& a) { Cv(a)->Unlock(); })
        .get("ClipRect", [](V& v, Args& a) {
            // The reverse of RectArg. The script receives a copy and the property has no setter,
            // so changing the record does not change the clipping.
            const TRect c = Cv(a)->ClipRect();
            v = RectToValue({c.Left, c.Top, c.Right, c.Bottom});
        })
        .getSet("Handle", NoHandle, IgnoreHandle)
        .get("LockCount", [](V& v, Args& a) { v = V::fromInt(Cv(a)->LockCount()); })
        .getSet("PenPos", [](V& v, Args& a) { v = PointToValue(Cv(a)->PenPos().x(), Cv(a)->PenPos().y()); },
                [](V& v, Args& a) {
                    // The point is read and set as a whole. A script that changes one coordinate
                    // of the record it got must assign the record back to move the pen.
                    const ScriptPointRec p = ValueToPoint(v);
                    Cv(a)->SetPenPos(QPoint(p.X, p.Y));
                })
        .getSet("Brush", [](V& v, Args& a) { v = ObjectToValue(Cv(a)->Brush()); }, AssignPart<TBrush, &TCanvas::Brush>)
        .getSet("CopyMode", [](V& v, Args& a) { v = V::fromInt(Cv(a)->CopyMode); },
                [](V& v, Args& a) { Cv(a)->CopyMode = LibInt(v); })
        .getSet("Font", [](V& v, Args& a) { v = ObjectToValue(Cv(a)->Font()); }, AssignPart<TFont, &TCanvas::Font>)
        .getSet("Pen", [](V& v, Args& a) { v = ObjectToValue(Cv(a)->Pen()); }, AssignPart<TPen, &TCanvas::Pen>);
}

// Graphics and pictures ------------------------------------------------------------------------

// Clipboard data of the platform's numbered formats has no counterpart here.
StdMembers& ClipboardMembers(StdMembers& m, const char* loadName, const char* saveName) {
    // Takes the members by reference and returns the same object, so a caller can go on chaining
    // from the result. A temporary cannot bind to that reference, which is why the callers below
    // keep their StdMembers in a named variable. The two names are passed in because each class
    // enters the members under its own qualified name.
    return m.absent("LoadFromClipboardFormat", loadName, 3)
        .absent("SaveToClipboardFormat", saveName, 3, {sk::ByRef, sk::ByRef, sk::ByRef});
}

void RegisterGraphics(A& r) {
    AddCountedConstants(r, kUnit, {"psStarting", "psRunning", "psEnding"});

    // No Create is registered for this class: scripts create a TBitmap, TIcon or TMetafile and
    // meet TGraphic as their common base.
    r.AddClass(kUnit, &TGraphic::staticMetaObject, QStringLiteral("TGraphic"));
    StdMembers graphic(r, &TGraphic::staticMetaObject);
    // Width, Height and Transparent go through methods of the graphic, so a class can react to the
    // change. Modified and PaletteModified are plain fields, and setting them does nothing else at
    // this point.
    graphic.get("LoadFromFile", [](V&, Args& a) { Gr(a)->LoadFromFile(TextArg(a, 0)); }, 1)
        .get("SaveToFile", [](V&, Args& a) { Gr(a)->SaveToFile(TextArg(a, 0)); }, 1)
        .get("LoadFromStream", LoadFromStream, 1)
        .get("SaveToStream", SaveToStream, 1);
    ClipboardMembers(graphic, "TGraphic.LoadFromClipboardFormat", "TGraphic.SaveToClipboardFormat")
        .get("Empty", [](V& v, Args& a) { v = V::fromBool(Gr(a)->Empty()); })
        .getSet("Height", [](V& v, Args& a) { v = V::fromInt(Gr(a)->Height()); },
                [](V& v, Args& a) { Gr(a)->SetHeight(LibInt(v)); })
        .getSet("Modified", [](V& v, Args& a) { v = V::fromBool(Gr(a)->Modified); },
                [](V& v, Args& a) { Gr(a)->Modified = LibBool(v); })
        .getSet("Palette", NoHandle, IgnoreHandle)
        .getSet("PaletteModified", [](V& v, Args& a) { v = V::fromBool(Gr(a)->PaletteModified); },
                [](V& v, Args& a) { Gr(a)->PaletteModified = LibBool(v); })
        .getSet("Transparent", [](V& v, Args& a) { v = V::fromBool(Gr(a)->Transparent()); },
                [](V& v, Args& a) { Gr(a)->SetTransparent(LibBool(v)); })
        .getSet("Width", [](V& v, Args& a) { v = V::fromInt(Gr(a)->Width()); },
                [](V& v, Args& a) { Gr(a)->SetWidth(LibInt(v)); });

    r.AddClass(kUnit, &TPicture::staticMetaObject, QStringLiteral("TPicture"));
    StdMembers picture(r, &TPicture::staticMetaObject);
    // The Bitmap, Icon, Metafile and Graphic setters all end in the same SetGraphic and differ
    // only in the class ObjectArg asks for. Width and Height have no setter here, unlike those of
    // TGraphic.
    picture.get("Create", Create<TPicture>)
        .get("LoadFromFile", [](V&, Args& a) { Pi(a)->LoadFromFile(TextArg(a, 0)); }, 1)
        .get("SaveToFile", [](V&, Args& a) { Pi(a)->SaveToFile(TextArg(a, 0)); }, 1);
    ClipboardMembers(picture, "TPicture.LoadFromClipboardFormat", "TPicture.SaveToClipboardFormat")
        // No clipboard format is a picture's here.
        .get("SupportsClipboardFormat", [](V& v, Args& a) {
            // The result is dropped on purpose: the call only resolves the instance, as every
            // other member of the class does, although the answer is the same for all pictures.
            Pi(a);
            v = V::fromBool(false);
        }, 1)
        .get("Assign", AssignFrom<TPicture>, 1)
        .getSet("Bitmap", [](V& v, Args& a) { v = ObjectToValue(Pi(a)->Bitmap()); },
                [](V& v, Args& a) { Pi(a)->SetGraphic(ObjectArg<TBitmap>(v)); })
        .getSet("Graphic", [](V& v, Args& a) { v = ObjectToValue(Pi(a)->Graphic()); },
                [](V& v, Args& a) { Pi(a)->SetGraphic(ObjectArg<TGraphic>(v)); })
        // No adapter is ever set here: the interface reads as nil.
        .get("PictureAdapter", [](V& v, Args& a) {
            // Resolves the instance without using it, as in SupportsClipboardFormat.
            Pi(a);
            v = PointerToValue(0);
        })
        .absentWrite("PictureAdapter", "TPicture.PictureAdapter")
        .get("Height", [](V& v, Args& a) { v = V::fromInt(Pi(a)->Height()); })
        .getSet("Icon", [](V& v, Args& a) { v = ObjectToValue(Pi(a)->Icon()); },
                [](V& v, Args& a) { Pi(a)->SetGraphic(ObjectArg<TIcon>(v)); })
        .getSet("Metafile", [](V& v, Args& a) { v = ObjectToValue(Pi(a)->Metafile()); },
                [](V& v, Args& a) { Pi(a)->SetGraphic(ObjectArg<TMetafile>(v)); })
        .get("Width", [](V& v, Args& a) { v = V::fromInt(Pi(a)->Width()); });

    r.AddClass(kUnit, &TMetafile::staticMetaObject, QStringLiteral("TMetafile"));
    StdMembers metafile(r, &TMetafile::staticMetaObject);
    // Inch is kept as an unsigned 16-bit number, so what is assigned wraps: 65537 is stored as 1.
    // MMWidth and MMHeight keep the full integer. Saving to a stream uses the shared handler,
    // while loading is entered as absent.
    metafile.get("Create", Create<TMetafile>)
        .get("Clear", [](V&, Args& a) { Mf(a)->Clear(); })
        // No metafile format is read on this platform.
        .absent("LoadFromStream", "TMetafile.LoadFromStream", 1)
        .get("SaveToFile", [](V&, Args& a) { Mf(a)->SaveToFile(TextArg(a, 0)); }, 1)
        .get("SaveToStream", SaveToStream, 1);
    ClipboardMembers(metafile, "TMetafile.LoadFromClipboardFormat", "TMetafile.SaveToClipboardFormat")
        .get("Assign", AssignFrom<TMetafile>, 1)
        .get("ReleaseHandle", NoHandle)
        // Nothing made the metafile here, so it names no maker and carries no description.
        .get("CreatedBy", [](V& v, Args& a) {
            // As with PictureAdapter, the instance is resolved and its result dropped; Description
            // does the same.
            Mf(a);
            v = TextValue(QString());
        })
        .get("Description", [](V& v, Args& a) {
            Mf(a);
            v = TextValue(QString());
        })
        .getSet("Enhanced", [](V& v, Args& a) { v = V::fromBool(Mf(a)->Enhanced); },
                [](V& v, Args& a) { Mf(a)->Enhanced = LibBool(v); })
        .getSet("Handle", NoHandle, IgnoreHandle)
        .getSet("MMWidth", [](V& v, Args& a) { v = V::fromInt(Mf(a)->MMWidth); },
                [](V& v, Args& a) { Mf(a)->MMWidth = LibInt(v); })
        .getSet("MMHeight", [](V& v, Args& a) { v = V::fromInt(Mf(a)->MMHeight); },
                [](V& v, Args& a) { Mf(a)->MMHeight = LibInt(v); })
        .getSet("Inch", [](V& v, Args& a) { v = V::fromWord(Mf(a)->Inch); },
                [](V& v, Args& a) { Mf(a)->Inch = uint16_t(LibInt(v)); });
}

// Registers bitmaps and icons, the two classes here whose LoadFromStream goes through the shared
// LoadGraphic.
void RegisterBitmapIcon(A& r) {
    AddCountedConstants(r, kUnit, {"bmDIB", "bmDDB"});
    // Scripts see PixelFormat as a bare number, so these names must stay in the order that the
    // bitmap's PixelFormat and SetPixelFormat use.
    AddCountedConstants(r, kUnit, {"pfDevice", "pf1bit", "pf4bit", "pf8bit", "pf15bit", "pf16bit", "pf24bit", "pf32bit", "pfCustom"});
    AddCountedConstants(r, kUnit, {"tmAuto", "tmFixed"});

    r.AddClass(kUnit, &TBitmap::staticMetaObject, QStringLiteral("TBitmap"));
    // The Release members answer 0 through NoHandle and leave the bitmap untouched. Canvas has no
    // setter: the script draws on the canvas the bitmap itself returns. PixelFormat, Monochrome
    // and the transparency properties go through methods, whereas HandleType and IgnorePalette are
    // only stored in fields.
    StdMembers(r, &TBitmap::staticMetaObject)
        .get("Create", Create<TBitmap>)
        .get("Assign", AssignFrom<TBitmap>, 1)
        .get("Dormant", [](V&, Args& a) { Bm(a)->Dormant(); })
        .get("FreeImage", [](V&, Args& a) { Bm(a)->FreeImage(); })
        .absent("LoadFromClipboardFormat", "TBitmap.LoadFromClipboardFormat", 3)
        .get("LoadFromStream", LoadFromStream, 1)
        // Bitmaps kept as resources of a program module: modules hold none here.
        .absent("LoadFromResourceName", "TBitmap.LoadFromResourceName", 2)
        .absent("LoadFromResourceID", "TBitmap.LoadFromResourceID", 2)
        .get("Mask", [](V&, Args& a) { Bm(a)->Mask(LibInt(a.arg(0))); }, 1)
        .get("ReleaseHandle", NoHandle)
        .get("ReleaseMaskHandle", NoHandle)
        .get("ReleasePalette", NoHandle)
        .absent("SaveToClipboardFormat", "TBitmap.SaveToClipboardFormat", 3, {sk::ByRef, sk::ByRef, sk::ByRef})
        .get("SaveToStream", SaveToStream, 1)
        .get("Canvas", [](V& v, Args& a) { v = ObjectToValue(Bm(a)->Canvas()); })
        .getSet("Handle", NoHandle, IgnoreHandle)
        .getSet("HandleType", [](V& v, Args& a) { v = Enum(Bm(a)->HandleType); },
                [](V& v, Args& a) { Bm(a)->HandleType = EnumIn(v); })
        .getSet("IgnorePalette", [](V& v, Args& a) { v = V::fromBool(Bm(a)->IgnorePalette); },
                [](V& v, Args& a) { Bm(a)->IgnorePalette = LibBool(v); })
        .get("MaskHandle", NoHandle)
        .getSet("Monochrome", [](V& v, Args& a) { v = V::fromBool(Bm(a)->Monochrome()); },
                [](V& v, Args& a) { Bm(a)->SetMonochrome(LibBool(v)); })
        .getSet("PixelFormat", [](V& v, Args& a) { v = Enum(Bm(a)->PixelFormat()); },
                [](V& v, Args& a) { Bm(a)->SetPixelFormat(EnumIn(v)); })
        // The address of a row of pixels: scripts have no memory of their own to use it with.
        .absent("ScanLine", "TBitmap.ScanLine", 1)
        .getSet("TransparentColor", [](V& v, Args& a) { v = V::fromInt(Bm(a)->TransparentColor()); },
                [](V& v, Args& a) { Bm(a)->SetTransparentColor(LibInt(v)); })
        .getSet("TransparentMode", [](V& v, Args& a) { v = Enum(Bm(a)->TransparentMode()); },
                [](V& v, Args& a) { Bm(a)->SetTransparentMode(EnumIn(v)); });

    r.AddClass(kUnit, &TIcon::staticMetaObject, QStringLiteral("TIcon"));
    // Only what concerns icons is entered here. Size and file members are registered on TGraphic
    // alone.
    StdMembers(r, &TIcon::staticMetaObject)
        .get("Create", Create<TIcon>)
        .get("Assign", AssignFrom<TIcon>, 1)
        .get("LoadFromStream", LoadFromStream, 1)
        .get("ReleaseHandle", NoHandle)
        .get("SaveToStream", SaveToStream, 1)
        .getSet("Handle", NoHandle, IgnoreHandle);
}

}  // namespace

// Entry point for the interpreter's set-up. The exception classes are given by their meta objects,
// so a new one needs its class in the ScriptClass namespace above and an entry in the list below.
void RegisterGraphicsAdapter(TScriptInterpAdapter& r) {
    RegisterFontPenBrush(r);
    RegisterCanvas(r);
    RegisterGraphics(r);
    RegisterBitmapIcon(r);
    for (const QMetaObject* cls : {&ScriptClass::EInvalidGraphic::staticMetaObject,
                                   &ScriptClass::EInvalidGraphicOperation::staticMetaObject,
                                   &ScriptClass::EInvalidOperation::staticMetaObject})
        RegisterScriptExceptionClass(cls);
}

#include "StdGraphics.moc"
