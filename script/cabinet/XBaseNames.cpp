// The utility unit "XBase" of the cabinet scripts.
#include "script/cabinet/CabinetNames.h"

#include "platform/canvas/Canvas.h"
#include "script/ScriptError.h"
#include "script/ScriptRegistry.h"

namespace {

const QString kXBase = QStringLiteral("XBase");

// iif(Cond, A, B): A when Cond holds, else B; both were evaluated for the call.
void Iif(ScriptValue& value, TScriptInterpArgs& args) { value = args.arg(0).toBool() ? args.arg(1) : args.arg(2); }

// PolylineN and PolygonN: N points from the argument pairs (x first), drawn on the canvas the
// call is made on with its pen (and, for a polygon, its brush).
template <bool closed>
void DrawPoints(ScriptValue&, TScriptInterpArgs& args) {
    auto* canvas = qobject_cast<TCanvas*>(args.object());
    if (!canvas) RaiseScriptError(se::ClassRequired);
    QList<QPoint> points;
    for (int i = 0; i + 1 < args.Count; i += 2) points.append(QPoint(args.arg(i).toInt(), args.arg(i + 1).toInt()));
    if (closed)
        canvas->Polygon(points);
    else
        canvas->Polyline(points);
}

// The polylines and polygons offered: of 2 to 7 points.
constexpr int kFewestPoints = 2, kMostPoints = 7;

struct Colour {
    const char* name;
    int32_t value;  // 0x00BBGGRR
};

constexpr Colour kColours[] = {
    {"clBlack", 0},           {"clMaroon", 128},        {"clGreen", 32768},      {"clOlive", 32896},
    {"clNavy", 8388608},      {"clPurple", 8388736},    {"clTeal", 8421376},     {"clGray", 8421504},
    {"clSilver", 12632256},   {"clRed", 255},           {"clLime", 65280},       {"clYellow", 65535},
    {"clBlue", 16711680},     {"clFuchsia", 16711935},  {"clAqua", 16776960},    {"clLtGray", 12632256},
    {"clDkGray", 8421504},    {"clWhite", 16777215},    {"clMoneyGreen", 12639424},
    {"clSkyBlue", 15780518},  {"clCream", 15793151},    {"clMedGray", 10789024},
};

}  // namespace

void RegisterXBaseNames(TScriptInterpAdapter& r) {
    r.AddExtUnit(kXBase);
    r.AddFun(kXBase, QStringLiteral("iif"), Iif, 3, {sk::Boolean, sk::Variant, sk::Variant}, sk::Variant);
    r.AddConst(kXBase, QStringLiteral("Non"), ScriptValue::fromInt(-1));
    for (int n = kFewestPoints; n <= kMostPoints; ++n) {
        r.AddGet(&TCanvas::staticMetaObject, QStringLiteral("Polyline%1").arg(n), DrawPoints<false>, 2 * n,
                 TScriptInterpAdapter::kNoTypes, 0);
        r.AddGet(&TCanvas::staticMetaObject, QStringLiteral("Polygon%1").arg(n), DrawPoints<true>, 2 * n,
                 TScriptInterpAdapter::kNoTypes, 0);
    }
    for (const Colour& c : kColours) r.AddConst(kXBase, QString::fromLatin1(c.name), ScriptValue::fromInt(c.value));
}
