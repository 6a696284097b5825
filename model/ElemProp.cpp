/*
 * Keeps a set of inspector flags in step with an element type by running that type's script
 * whenever the id changes.
 */
#include "model/ElemProp.h"

#include "model/ModelScriptHost.h"

TElem_Prop::TElem_Prop(QObject* parent) : TXMLCollection(parent) {}

// The id starts at 0, so setting 0 on a new object runs nothing.
void TElem_Prop::SetIDElem(int id) {
    if (id == idElem_) return;
    idElem_ = id;
    RefreshProps();
}

void TElem_Prop::RefreshProps() {
    // The host is held by a QPointer, which turns null when the host is destroyed, so this test
    // covers that case too.
    if (host_) host_->RunPropScript(idElem_, kPropEvent, this, TSelectDedarObj{});
}

void TElem_Prop::Assign(const QObject* source) {
    auto* other = qobject_cast<const TElem_Prop*>(source);
    // Other sources are left to the base class.
    if (!other) return TXMLCollection::Assign(source);
    isAdded_ = other->isAdded_;
    isNadElem_ = other->isNadElem_;
    isWidth_ = other->isWidth_;
    isHeight_ = other->isHeight_;
    isGlub_ = other->isGlub_;
    isType_ = other->isType_;
    isRazmer_ = other->isRazmer_;
    isColor_ = other->isColor_;
    isPower_ = other->isPower_;
    isColorRuch_ = other->isColorRuch_;
    isKromk_ = other->isKromk_;
    isMaterialStenk_ = other->isMaterialStenk_;
    isRaspolog_ = other->isRaspolog_;
    isAvtoOk_ = other->isAvtoOk_;
}
