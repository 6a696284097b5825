#include "model/ModelDedar.h"

#include "platform/base/DialogService.h"
#include "model/FirmDedarSets.h"
#include "model/ModelDrawing.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMetaProperty>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

constexpr QByteArrayView kXmlHeader = "<?xml version = \"1.0\"?>";

// x × scale + margin in millimetres, truncated to a bitmap coordinate, computed from the raw
// ten-thousandths in double precision: 600 at 0.15 (a little below 0.15 as a double) gives
// 120, not 119, and 599.9 gives 119 (119.985 truncated).
int32_t ToScreen(Fixed value, double scale, Fixed margin) {
    const double pixels =
        (static_cast<double>(value.raw()) * scale + static_cast<double>(margin.raw())) / Fixed::kScale;
    const double whole = std::trunc(pixels);
    if (!(whole >= std::numeric_limits<int32_t>::min() && whole <= std::numeric_limits<int32_t>::max()))
        throw std::range_error("Range check error");
    return static_cast<int32_t>(whole);
}

}  // namespace

// --- TValus ---

TValus::TValus(QObject* parent) : QObject(parent) {}

// --- TModelDedar_CollectionItem ---

TModelDedar_CollectionItem::TModelDedar_CollectionItem(TXMLCollection* collection)
    : TXMLCollectionItem(collection),
      dopElems_(new TArrComplexElem_ListCollection(this)),
      sect_(new TArrSect_ListCollection(this)),
      doors_(new TArrGrupDoors_ListCollection(this)),
      compl_(new TArrComplect_ListCollection(this)),
      complDoc_(new TArrComplDoc_ListCollection(this)),
      defDedarVal_(new TDefaultsDedarValues(this)) {
    sect_->SetDefDedarVal(defDedarVal_);
}

void TModelDedar_CollectionItem::SetSect(TArrSect_ListCollection* value) {
    AssignHeld(sect_, value);
    // The grid's copy takes the other grid's defaults reference: the cabinet's grid keeps
    // referring to the cabinet's own defaults, which outlive it.
    sect_->SetDefDedarVal(defDedarVal_);
}

void TModelDedar_CollectionItem::Assign(const QObject* source) {
    auto* other = qobject_cast<const TModelDedar_CollectionItem*>(source);
    if (!other || other == this) return;
    SetDopElems(other->dopElems_);
    SetSect(other->sect_);
    SetDoors(other->doors_);
    SetCompl(other->compl_);
    SetComplDoc(other->complDoc_);
    SetDefDedarVal(other->defDedarVal_);
}

// --- TModelDedar_ListCollection ---

TModelDedar_ListCollection::TModelDedar_ListCollection(QObject* editorWindow, QObject* parent)
    : TXMLItemsCollection(parent),
      GrupDoorBackup(new TArrGrupDoors_ListCollection(this)),
      vals_(new TValus(this)),
      editorWindow_(editorWindow) {
    const TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
    koefNacenk_ = firm.KoefNacenk;
    vals_->SetNameBaseVal(firm.NameBaseVal);
    vals_->SetNameCurrVal(firm.NameCurrVal);
    SetSelSect(false, -1, -1, false);
    SetElemCommand(-1);
    SetSectCommand(-1);
    host_ = MakeModelScriptHost(*this, editorWindow);
    sysParam_ = new TSysParam_ListCollection(this);
    sysParam_->SetdmDedar_Compil(host_.get());
}

TModelDedar_ListCollection::~TModelDedar_ListCollection() {
    Clear();
    editorWindow_ = nullptr;
    drawing_ = nullptr;
    // The parameters go before the host they refer to.
    delete sysParam_;
    sysParam_ = nullptr;
    host_.reset();
}

TModelDedar_CollectionItem* TModelDedar_ListCollection::ItemDedar() {
    return Count() == 0 ? AddItem() : GetItem(0);
}

QByteArray TModelDedar_ListCollection::GetXMLText() const { return kXmlHeader.toByteArray() + GetXML(); }

XMLReadReport TModelDedar_ListCollection::LoadFromXMLText(QByteArrayView text) {
    XMLReadReport report = SetXML(text);
    afterLoad();
    return report;
}

XMLReadReport TModelDedar_ListCollection::LoadFromXMLFile(const QString& fileName) {
    XMLReadReport report = LoadFromFile(fileName);
    afterLoad();
    return report;
}

void TModelDedar_ListCollection::AssignSketchProperties(const TModelDedar_ListCollection& source) {
    if (&source == this) return;
    const QMetaObject* meta = metaObject();
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        if (p.isWritable() && !p.metaType().flags().testFlag(QMetaType::PointerToQObject))
            p.write(this, p.read(&source));
    }
    SetSysParam(source.SysParam());
}

void TModelDedar_ListCollection::TakeSketch(TModelDedar_ListCollection& read) {
    if (&read == this) return;
    Clear();
    AssignSketchProperties(read);
    Clear();  // a cabinet the door-system script may have made meanwhile
    while (read.Count() > 0) read.GetItem(0)->SetCollection(this);
    afterLoad();
}

void TModelDedar_ListCollection::afterLoad() {
    if (Count() > 0) {  // no cabinet read: none is made
        // The bottom-right section is derived (the editor sets it at every redraw); a stored
        // one may name no section at all.
        TArrSect_ListCollection* grid = GetItem(0)->Sect();
        grid->SetLeftRightSectN(grid->CornerSect(2));
    }
    ResizeBitmap();
    if (Count() > 0) GetItem(0)->Sect()->RecalcElemsAll();
    RedrawAll();
}

bool TModelDedar_ListCollection::SaveToXMLFile(const QString& fileName) {
    if (QFile::exists(fileName)
        && !AskYesNo(QStringLiteral("Перезаписать файл ?"), QStringLiteral("Запись"), DialogIcon::Stop))
        return false;
    SaveToFile(fileName);
    return true;
}

void TModelDedar_ListCollection::SetSectCommand(int command) {
    CurSectCommand = command;
    CurElemCommand = -1;
}

void TModelDedar_ListCollection::SetElemCommand(int command) {
    CurElemCommand = command;
    CurSectCommand = -1;
}

void TModelDedar_ListCollection::SetSelSect(bool rangeActive, int first, int last, bool dragActive) {
    RangeActive = rangeActive;
    RangeSectFirst = first;
    RangeSectLast = last;
    DragActive = dragActive;
}

// A drawing's scripts handle window events as they run, and such an event may ask for the
// picture again (the scale changed, "Перерисовать всё"): drawn inside the drawing it would
// size the bitmap anew under it and nest a drawing in a drawing for every event. It waits for
// the drawing instead, which then draws once more.
void TModelDedar_ListCollection::ResizeBitmap() {
    if (Drawing) {
        resizeAsked_ = redrawAsked_ = true;
        return;
    }
    if (drawing_) drawing_->ResizeBitmap(*this);
}

void TModelDedar_ListCollection::RedrawAll() {
    if (Drawing) {
        redrawAsked_ = true;
        return;
    }
    SelBitmapState = -1;
    timedRedraw(&TModelDrawing::RedrawAll);
    if (!std::exchange(redrawAsked_, false)) return;
    // Once: what its events ask for meanwhile waits for the next redraw.
    if (std::exchange(resizeAsked_, false) && drawing_) drawing_->ResizeBitmap(*this);
    SelBitmapState = -1;
    timedRedraw(&TModelDrawing::RedrawAll);
}

void TModelDedar_ListCollection::RedrawSelection() {
    if (!Drawing) timedRedraw(&TModelDrawing::RedrawSelection);
}

void TModelDedar_ListCollection::timedRedraw(void (TModelDrawing::*redraw)(TModelDedar_ListCollection&)) {
    try {
        Drawing = true;
        QElapsedTimer timer;
        timer.start();
        struct Done {
            TModelDedar_ListCollection& model;
            QElapsedTimer& timer;
            ~Done() {
                model.DrawTime = static_cast<uint32_t>(timer.elapsed());
                model.Drawing = false;
            }
        } done{*this, timer};
        if (drawing_) (drawing_->*redraw)(*this);
    } catch (...) {
        // What the drawing kept back is shown before the failure reaches the caller.
        if (drawing_) drawing_->Redrawn(*this);
        throw;
    }
    if (drawing_) drawing_->Redrawn(*this);
}

int32_t TModelDedar_ListCollection::ModelToScreenX(Fixed x) const {
    return ToScreen(x, mashtab_, Firm_Dedar_Sets().XOtst);
}

int32_t TModelDedar_ListCollection::ModelToScreenY(Fixed y) const {
    return ToScreen(y, mashtab_, Firm_Dedar_Sets().YOtst);
}
