// Stored cabinet documents read through the model's own classes: whole sketches (as text,
// and as the blob of a sketch row, plain, zlib or legacy-coded), sections with their
// elements, walls and podium, door groups, parts-list and document lines, and the model
// defaults. What the model writes must read back to the same text.
#include "fuzz/FuzzSupport.h"
#include "lib/XMLException.h"
#include "model/ComplectDedar.h"
#include "model/DefaultsDedar.h"
#include "model/DoorsDedar.h"
#include "model/FirmDedarSets.h"
#include "model/ModelDedar.h"
#include "model/SectDedar.h"
#include "model/StoredSketch.h"
#include "lib/LegacyCodecs.h"

#include <stdexcept>

namespace {

using SectList = TXMLItemsCollection<TSect_CollectionItem>;

// The first input byte modulo kReaders picks one of these, so kReaders must stay last: with seven
// readers, byte 9 gives 2, kPartsList. The seeds store the same values, so a changed order gives
// inputs already saved another reader.
enum Reader : uint8_t { kSections, kDoorGroups, kPartsList, kDocumentLines, kDefaults, kModel, kSketchRow, kReaders };

// The COMPRESSION marks of a sketch row, chosen by the byte after the reader's.
const QString kCompressionMarks[] = {QString(), kSketchZlib, kSketchBpe, kSketchSqz, QStringLiteral("zlib")};

// Serves the types that are read and written through SetInnerXML and GetInnerXML. The whole model
// uses another pair of methods and so has its own call in Read.
template <class T>
void ReadAndRewrite(QByteArrayView document) {
    FuzzCheckRewriteSettles<T>(
        document, [](T& t, QByteArrayView xml) { t.SetInnerXML(xml); }, [](const T& t) { return t.GetInnerXML(); });
}

// Catches nothing itself: a refusal by any reader passes up to FuzzOne, which decides which
// exceptions are acceptable.
void Read(Reader reader, QByteArrayView document) {
    switch (reader) {
    case kSections: return ReadAndRewrite<SectList>(document);
    case kDoorGroups: return ReadAndRewrite<TArrGrupDoors_ListCollection>(document);
    case kPartsList: return ReadAndRewrite<TArrComplect_ListCollection>(document);
    case kDocumentLines: return ReadAndRewrite<TArrComplDoc_ListCollection>(document);
    case kDefaults: return ReadAndRewrite<TDefaultsDedarValues>(document);
    case kModel:
        return FuzzCheckRewriteSettles<TModelDedar_ListCollection>(
            document, [](TModelDedar_ListCollection& m, QByteArrayView xml) { m.LoadFromXMLText(xml); },
            [](const TModelDedar_ListCollection& m) { return m.GetXMLText(); });
    // Takes kSketchRow, the one reader without a case of its own. A row is only decoded and loaded
    // here; nothing is written back or compared.
    default: {
        // The mark needs one byte. A row that holds the mark and nothing more still goes on, with
        // an empty blob.
        if (document.isEmpty()) return;
        TModelDedar_ListCollection model;
        // With five marks, byte 8 gives 8 % 5 = 3, kSketchSqz. The cast keeps the index from going
        // negative where char is signed.
        const QString& mark = kCompressionMarks[uint8_t(document[0]) % std::size(kCompressionMarks)];
        LoadSketch(model, mark, document.sliced(1));
        return;
    }
    }
}

// Sets the firm's values once per process; later calls return at once. FuzzOne and FuzzSeeds both
// call it before they touch a model, so neither relies on the other having run.
void StartFirm() {
    static bool started = false;
    if (started) return;
    started = true;
    TFirm_Dedar_Sets& firm = StartFirmDedarSets(QString());
    firm.Str_DSP = QStringLiteral("ДСП");
    firm.TolDSP = 16;
}

// Gives a wall values that are hard on the writer: angle brackets in the radius name and double
// quotes in the colour name, which must survive the XML. The seed number goes into the radius name
// and is added to the raw depth (2 gives 5605002), so walls filled with different numbers can be
// told apart in the text.
void FillWall(TStenk* w, int seed) {
    w->SetAct(true);
    w->SetTypeConnTop(TStenk::ConnPotolok);
    w->SetGlub(Fixed::fromRaw(5605000 + seed));
    w->Rad()->SetNameRadius(QStringLiteral("Радиус <%1>").arg(seed));
    w->Material()->TypeID()->SetCaption(QStringLiteral("ДСП"));
    w->Material()->RazmerID()->SetTolst(18);
    w->Material()->Color()->SetValues(QStringLiteral("W1"), QStringLiteral("Белый \"люкс\""));
}

}  // namespace

// An input is one reader byte and then the document, which may be empty. The four exception types
// below are the accepted ways to refuse a damaged document; any other leaves this function.
void FuzzOne(QByteArrayView data) {
    if (data.isEmpty()) return;
    StartFirm();
    try {
        // Through uint8_t a high byte stays positive: 200 % 7 = 4 selects kDefaults. Without it
        // the remainder could be negative and match no reader.
        Read(Reader(uint8_t(data[0]) % kReaders), data.sliced(1));
    } catch (const EXMLException&) {
    } catch (const EConvertError&) {
    } catch (const std::range_error&) {
    } catch (const ESketchError&) {
    }
}

// Builds each document through the setters and lets the class's own writer produce the text, so
// the seeds follow the format when the writer changes.
void FuzzSeeds(FuzzSeedWriter& out) {
    StartFirm();
    auto add = [&](const char* name, Reader reader, const QByteArray& xml) { out.add(name, char(reader) + xml); };

    SectList sects;
    TSect_CollectionItem* s = sects.Add();
    s->SetWidth(600);
    FillWall(s->LeftStenk(), 2);
    s->AddElem(7);
    s->AddElemChild(0, 53);
    s->Podium()->SetActive(true);
    FillWall(s->Podium()->StenkFront(), 5);
    add("sections.xml", kSections, sects.GetInnerXML());

    TArrGrupDoors_ListCollection groups;
    TGrupDoors_CollectionItem* g = groups.Add();
    g->SetTypeDoor(TGrupDoors_CollectionItem::PetliDoor);
    FillWall(g->PlankaPrimLeft()->Stenk(), 6);
    // Two doors with the same values, so the nested list is read with more than one item.
    for (int d = 0; d < 2; ++d) {
        TDoors_CollectionItem* door = g->Doors()->Add();
        door->SetWidth(Fixed::fromRaw(9005000));
        door->ColorRuch()->Add()->IDElem()->SetID(60);
    }
    add("door-groups.xml", kDoorGroups, groups.GetInnerXML());

    TArrComplect_ListCollection parts;
    parts.SetSummaMontag(Fixed::fromRaw(1234567));
    // The line stays as Add makes it, so this seed covers fields nobody has set.
    parts.Add();
    add("parts-list.xml", kPartsList, parts.GetInnerXML());

    TArrComplDoc_ListCollection docs;
    TComplDoc_CollectionItem* line = docs.Add();
    line->SetGroupName(QStringLiteral("Двери"));
    line->SetKolNorm(Fixed::fromRaw(4480));
    line->SetCenaSum(4.48);
    add("document-lines.xml", kDocumentLines, docs.GetInnerXML());

    TDefaultsDedarValues defs;
    defs.StenkZastr()->SetGlub(333);
    add("defaults.xml", kDefaults, defs.GetInnerXML());

    TModelDedar_ListCollection model;
    TSect_CollectionItem* section = model.ItemDedar()->Sect()->AddSect();
    section->Bottom()->SetX(600);
    section->Bottom()->SetY(2400);
    section->Bottom()->SetH(600);
    for (TStenk* w : {section->LeftStenk(), section->RightStenk(), section->TopStenk(), section->BottomStenk()})
        w->Defaults();
    // One text serves the model seed and the three row seeds, which differ from each other only in
    // mark and coding.
    const QByteArray sketch = model.GetXMLText();
    add("model.xml", kModel, sketch);
    // Puts the mark's index before the blob, and add puts the reader before that, so a zlib row
    // starts with the bytes 6 and 1. The index must name the coding of the blob: 0 is the null
    // mark, 1 kSketchZlib and 3 kSketchSqz.
    auto row = [&](const char* name, int mark, const QByteArray& blob) { add(name, kSketchRow, char(mark) + blob); };
    row("sketch-row-plain", 0, EncodeSketch(sketch, false).Data);
    row("sketch-row-zlib", 1, EncodeSketch(sketch, true).Data);
    row("sketch-row-sqz", 3, SplayCompress(sketch));
    // These files hold bare XML, so each gets the byte that sends it to the model reader.
    out.addFiles(QStringLiteral("tests/model/data"), QStringLiteral("*.xml"),
                 [](const QByteArray& xml) { return char(kModel) + xml; });
}
