#pragma once
// Value classes that describe the finish of every panel of the model: material, colour
// holder, edge band and radius cut. Object properties hold objects their owner creates and
// frees; writing such a property copies the given object's values into the held one.
#include "platform/base/Fixed.h"
#include "lib/XMLObject.h"
#include "model/RefObjects.h"

class TMaterial : public TXMLObject {
    Q_OBJECT
    Q_PROPERTY(TElem_Type* TypeID READ TypeID WRITE SetTypeID)
    Q_PROPERTY(TRazm_Type* RazmerID READ RazmerID WRITE SetRazmerID)
    Q_PROPERTY(TColor_Type* Color READ Color WRITE SetColor)
public:
    explicit TMaterial(QObject* parent = nullptr);

    TElem_Type* TypeID() const { return typeId_; }
    TRazm_Type* RazmerID() const { return razmerId_; }
    TColor_Type* Color() const { return color_; }
    void SetTypeID(TElem_Type* value);
    void SetRazmerID(TRazm_Type* value);
    // Takes every value of the given colour, its record id included.
    void SetColor(TColor_Type* value);

    // From another material: type, size record and colour (code and name; the colour's
    // record id stays). Any other source is ignored.
    void Assign(const QObject* source) override;

private:
    TElem_Type* typeId_;
    TRazm_Type* razmerId_;
    TColor_Type* color_;
};

// A colour holder.
class TColorDedar : public TXMLCollection {
    Q_OBJECT
    Q_PROPERTY(TColor_Type* C READ C WRITE SetC)
public:
    explicit TColorDedar(QObject* parent = nullptr);

    TColor_Type* C() const { return c_; }
    // Takes every value of the given colour, its record id included.
    void SetC(TColor_Type* value);

    // The collection copy, then from another holder the colour's code and name.
    void Assign(const QObject* source) override;
    // Every value, the record id included.
    void CopyValues(const TColorDedar& source);

private:
    TColor_Type* c_;
};

// The edge band of one panel edge.
class TKromkDedar : public TXMLCollection {
    Q_OBJECT
    Q_PROPERTY(TElem_Type* KromkID READ KromkID WRITE SetKromkID)
    Q_PROPERTY(Fixed Shirina READ Shirina WRITE SetShirina)
    Q_PROPERTY(Fixed Tolst READ Tolst WRITE SetTolst)
    Q_PROPERTY(TRazm_Type* IDRazm READ IDRazm WRITE SetIDRazm)
    Q_PROPERTY(TColorDedar* ColorKromk READ ColorKromk WRITE SetColorKromk)
public:
    explicit TKromkDedar(QObject* parent = nullptr);

    TElem_Type* KromkID() const { return kromkId_; }
    Fixed Shirina() const { return shirina_; }
    Fixed Tolst() const { return tolst_; }
    TRazm_Type* IDRazm() const { return idRazm_; }
    TColorDedar* ColorKromk() const { return colorKromk_; }
    void SetKromkID(TElem_Type* value);
    void SetShirina(Fixed value) { shirina_ = value; }
    void SetTolst(Fixed value) { tolst_ = value; }
    void SetIDRazm(TRazm_Type* value);
    // Takes every value of the given holder, the colour's record id included.
    void SetColorKromk(TColorDedar* value);

    // From another edge band: all five (the colour holder by its own Assign).
    void Assign(const QObject* source) override;

private:
    TElem_Type* kromkId_;
    Fixed shirina_;
    Fixed tolst_;
    TRazm_Type* idRazm_;
    TColorDedar* colorKromk_;
};

// The radius cut of a panel.
class TRadiusDedar : public TXMLCollection {
    Q_OBJECT
    Q_PROPERTY(int IDRadius READ IDRadius WRITE SetIDRadius)
    Q_PROPERTY(QString NameRadius READ NameRadius WRITE SetNameRadius)
public:
    explicit TRadiusDedar(QObject* parent = nullptr);

    int IDRadius() const { return idRadius_; }
    QString NameRadius() const { return nameRadius_; }
    void SetIDRadius(int value) { idRadius_ = value; }
    void SetNameRadius(const QString& value) { nameRadius_ = value; }

    void Assign(const QObject* source) override;

private:
    int idRadius_ = -1;
    QString nameRadius_;
};

// Copies the given object's values into the held one: nothing for no object or for the held
// object itself (writing a property its own value).
template <class T>
void AssignHeld(T* held, const T* given) {
    if (given && given != held) held->Assign(given);
}
