/*
 * Holds a model's door parameters and has the host run the chosen system's script when the id
 * changes. Direct writes of SysID and Assign both pass through SetSysID, so writing an unchanged
 * id starts nothing.
 */
#include "model/SysParamDedar.h"

TSysParam_ListCollection::TSysParam_ListCollection(QObject* parent) : TXMLCollection(parent) {}

void TSysParam_ListCollection::SetdmDedar_Compil(QObject* host) {
    host_ = qobject_cast<TModelScriptHost*>(host);
}

void TSysParam_ListCollection::SetSysID(int value) {
    const int previous = sysId_;
    // Stored before the script starts, since ApplySysID hands sysId_ to the host.
    sysId_ = value;
    if (value != previous) ApplySysID();
}

void TSysParam_ListCollection::ApplySysID() {
    if (host_) host_->RunSysScript(sysId_);
}

void TSysParam_ListCollection::Assign(const QObject* source) {
    if (source == this) return;
    TXMLCollection::Assign(source);
    auto* other = qobject_cast<const TSysParam_ListCollection*>(source);
    if (!other) return;
    otstDoor_ = other->otstDoor_;
    maxHeightDoor_ = other->maxHeightDoor_;
    kolNignRolikDoor_ = other->kolNignRolikDoor_;
    kolichVerhSchetDoor_ = other->kolichVerhSchetDoor_;
    otstHeight1_ = other->otstHeight1_;
    otstHeight2_ = other->otstHeight2_;
    SetSysID(other->sysId_);
}
