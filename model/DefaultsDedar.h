#pragma once
// The cabinet's defaults: the default facade, frame and back walls and the default lamp. One
// object, held by the cabinet item and referred to by its section grid.
#include "lib/XMLObject.h"
#include "model/ElemDedar.h"
#include "model/StenkDedar.h"

class TDefaultsDedarValues : public TXMLCollection {
    Q_OBJECT
    Q_PROPERTY(TStenk* StenkFasad READ StenkFasad WRITE SetStenkFasad)
    Q_PROPERTY(TStenk* StenkZastr READ StenkZastr WRITE SetStenkZastr)
    Q_PROPERTY(TStenk* StenkBack READ StenkBack WRITE SetStenkBack)
    Q_PROPERTY(TElemCollectionItement_Collection* LampDef READ LampDef WRITE SetLampDef)
public:
    // Three active walls with the firm's chipboard thickness and one new lamp element.
    explicit TDefaultsDedarValues(QObject* parent = nullptr);

    TStenk* StenkFasad() const { return stenkFasad_; }
    TStenk* StenkZastr() const { return stenkZastr_; }
    TStenk* StenkBack() const { return stenkBack_; }
    TElemCollectionItement_Collection* LampDef() const { return lampDef_; }
    void SetStenkFasad(TStenk* value) { AssignHeld(stenkFasad_, value); }
    void SetStenkZastr(TStenk* value) { AssignHeld(stenkZastr_, value); }
    void SetStenkBack(TStenk* value) { AssignHeld(stenkBack_, value); }
    void SetLampDef(TElemCollectionItement_Collection* value) { AssignHeld(lampDef_, value); }

    void Assign(const QObject* source) override;

private:
    TStenk* stenkFasad_;
    TStenk* stenkZastr_;
    TStenk* stenkBack_;
    TElemCollectionItement_Collection* lampDef_;
};
