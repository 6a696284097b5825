// Stored sketches recalculated: whatever geometry a damaged sketch holds (sections that
// overlap, walls joined in a cycle, door groups that match no section), the recalculation and
// the document lines must end with a parts list, within the firm's loop limit.
#include "fuzz/FuzzSupport.h"
#include "fuzz/SketchInput.h"
#include "model/FirmDedarSets.h"
#include "model/ModelDedar.h"
#include "model/RefData.h"
#include "tests/fixtures/FirmSettings.h"

namespace {

// A small catalogue: a chipboard, power supplies and their prices.
MemoryRefData& Catalogue() {
    static MemoryRefData* ref = [] {
        auto* r = new MemoryRefData;
        r->types.Add({2, QStringLiteral("ДСП"), QStringLiteral("кв.м")});
        r->types.Add({15, QStringLiteral("Блок питания"), QStringLiteral("шт")});
        for (int w : {20, 60, 105, 150}) {
            RefSize s;
            s.recId = 1500 + w;
            s.typeId = 15;
            s.power = Fixed(w);
            r->sizes.Add(s);
            r->prices.Add({s.recId, QStringLiteral("НЕТ"), 10.0 + w});
        }
        RefSize chipboard;
        chipboard.recId = 201;
        chipboard.typeId = 2;
        chipboard.h = Fixed(18);
        r->sizes.Add(chipboard);
        r->prices.Add({201, QStringLiteral("D381"), 12.5});
        InstallRefData(r);
        return r;
    }();
    return *ref;
}

void StartFirm() {
    static bool started = false;
    if (started) return;
    started = true;
    TFirm_Dedar_Sets& firm = StartFirmDedarSets(QString());
    SetUnitFirmSettings(firm);
    firm.LoopBreak = 50;
    firm.MaxDlinDSP = 2750;
    firm.StoimRazgrPogrRab = 5;
    Catalogue();
}

}  // namespace

void FuzzOne(QByteArrayView data) {
    StartFirm();
    TModelDedar_ListCollection model;
    if (!ReadSketchText(model, data)) return;
    model.Vals()->SetKursBaseVal(40);
    model.Vals()->SetKursCurrVal(8);
    try {
        FUZZ_CHECK(model.CalcModel(), QStringLiteral("a recalculation was refused"));
        model.CalcComplDoc();
    } catch (const FixedOverflow&) {
        // Sizes beyond the fixed-point range: the sum or norm of a line cannot be held.
    }
    FUZZ_CHECK(model.ItemDedar()->ComplDoc()->Count() == model.ItemDedar()->Compl()->Count(),
               QStringLiteral("a document line per parts-list line"));
}

void FuzzSeeds(FuzzSeedWriter& out) {
    StartFirm();
    out.addFiles(QStringLiteral("db/demo/sketches"), QStringLiteral("*.xml"), [](const QByteArray& xml) { return xml; });
    out.addFiles(QStringLiteral("tests/model/data"), QStringLiteral("*.xml"), [](const QByteArray& xml) { return xml; });
}
