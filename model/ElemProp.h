#pragma once
// The element-property flags of one element type: which groups and rows the object inspector
// offers for an element of the type, whether a new one gets a colour child and whether the
// inspector is shown at all. Defaults first; then the type's event-7 script, which sees the
// object as `ElemProp` and sets the flags by their published names.
//
//   TElem_Prop flags;
//   flags.SetdmDedar_Compil(model.ScriptHost());   // before IDElem
//   flags.SetIDElem(typeId);                       // runs the script when the id changed
//   if (flags.IsAvtoOk()) ...
#include "lib/XMLObject.h"
#include "model/ModelScriptHost.h"

#include <QPointer>

class TElem_Prop : public TXMLCollection {
    Q_OBJECT
    Q_PROPERTY(TModelScriptHost* dmDedar_Compil READ dmDedar_Compil WRITE SetdmDedar_Compil)
    Q_PROPERTY(int IDElem READ IDElem WRITE SetIDElem)
    Q_PROPERTY(bool IsAdded MEMBER isAdded_)
    Q_PROPERTY(bool IsNadElem MEMBER isNadElem_)
    Q_PROPERTY(bool IsWidth MEMBER isWidth_)
    Q_PROPERTY(bool IsHeight MEMBER isHeight_)
    Q_PROPERTY(bool IsGlub MEMBER isGlub_)
    Q_PROPERTY(bool IsType MEMBER isType_)
    Q_PROPERTY(bool IsRazmer MEMBER isRazmer_)
    Q_PROPERTY(bool IsColor MEMBER isColor_)
    Q_PROPERTY(bool IsPower MEMBER isPower_)
    Q_PROPERTY(bool IsColorRuch MEMBER isColorRuch_)
    Q_PROPERTY(bool IsKromk MEMBER isKromk_)
    Q_PROPERTY(bool IsMaterialStenk MEMBER isMaterialStenk_)
    Q_PROPERTY(bool IsRaspolog MEMBER isRaspolog_)
    Q_PROPERTY(bool IsAvtoOk MEMBER isAvtoOk_)
public:
    // The script event that chooses the flags.
    static constexpr int kPropEvent = 7;

    explicit TElem_Prop(QObject* parent = nullptr);

    TModelScriptHost* dmDedar_Compil() const { return host_; }
    void SetdmDedar_Compil(TModelScriptHost* host) { host_ = host; }
    int IDElem() const { return idElem_; }
    // Stores the id; a different one runs RefreshProps.
    void SetIDElem(int id);
    // The type's event-7 script with this object as ElemProp; without a host or a script the
    // flags stay as they are.
    void RefreshProps();

    bool IsAdded() const { return isAdded_; }
    bool IsNadElem() const { return isNadElem_; }
    bool IsWidth() const { return isWidth_; }
    bool IsHeight() const { return isHeight_; }
    bool IsGlub() const { return isGlub_; }
    bool IsType() const { return isType_; }
    bool IsRazmer() const { return isRazmer_; }
    bool IsColor() const { return isColor_; }
    bool IsPower() const { return isPower_; }
    bool IsColorRuch() const { return isColorRuch_; }
    bool IsKromk() const { return isKromk_; }
    bool IsMaterialStenk() const { return isMaterialStenk_; }
    bool IsRaspolog() const { return isRaspolog_; }
    bool IsAvtoOk() const { return isAvtoOk_; }

    // The fourteen flags of another TElem_Prop; the id and the host stay.
    void Assign(const QObject* source) override;

private:
    QPointer<TModelScriptHost> host_;
    int idElem_ = 0;
    bool isAdded_ = true;
    bool isNadElem_ = false;
    bool isWidth_ = true;
    bool isHeight_ = true;
    bool isGlub_ = true;
    bool isType_ = true;
    bool isRazmer_ = true;
    bool isColor_ = true;
    bool isPower_ = false;
    bool isColorRuch_ = false;
    bool isKromk_ = false;
    bool isMaterialStenk_ = false;
    bool isRaspolog_ = true;
    bool isAvtoOk_ = false;
};
