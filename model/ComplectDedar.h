#pragma once
// The parts list (one line per cut panel, fitting, door part or element, with sizes, edging,
// quantity, norm, prices and discount) and the document lines built from it. The price
// setters of a parts-list line keep its sums and total in step.
#include "platform/base/Fixed.h"
#include "lib/XMLObject.h"
#include "model/MaterialDedar.h"
#include "model/RefObjects.h"

class TComplect_CollectionItem : public TXMLCollectionItem {
    Q_OBJECT
    Q_PROPERTY(TRazm_Type* IDRazm READ IDRazm WRITE SetIDRazm)
    Q_PROPERTY(QString GroupName READ GroupName WRITE SetGroupName)
    Q_PROPERTY(QString NameElem READ NameElem WRITE SetNameElem)
    Q_PROPERTY(int TypeComplect READ TypeComplect WRITE SetTypeComplect)
    Q_PROPERTY(QString TypeComplectName READ TypeComplectName WRITE SetTypeComplectName)
    Q_PROPERTY(TColorDedar* Color READ Color WRITE SetColor)
    Q_PROPERTY(Fixed Kol READ Kol WRITE SetKol)
    Q_PROPERTY(Fixed Width READ Width WRITE SetWidth)
    Q_PROPERTY(Fixed Width2 READ Width2 WRITE SetWidth2)
    Q_PROPERTY(Fixed Height READ Height WRITE SetHeight)
    Q_PROPERTY(Fixed Height2 READ Height2 WRITE SetHeight2)
    Q_PROPERTY(Fixed Glub READ Glub WRITE SetGlub)
    Q_PROPERTY(Fixed Tolst READ Tolst WRITE SetTolst)
    Q_PROPERTY(Fixed Power READ Power WRITE SetPower)
    Q_PROPERTY(Fixed Dlin READ Dlin WRITE SetDlin)
    Q_PROPERTY(TRadiusDedar* Rad READ Rad WRITE SetRad)
    Q_PROPERTY(QString DopType READ DopType WRITE SetDopType)
    Q_PROPERTY(int IDCompl READ IDCompl WRITE SetIDCompl)
    Q_PROPERTY(Fixed KolNorm READ KolNorm WRITE SetKolNorm)
    Q_PROPERTY(double Cena READ Cena WRITE SetCena)
    Q_PROPERTY(double CenaSum READ CenaSum)
    Q_PROPERTY(double CenaReal READ CenaReal WRITE SetCenaReal)
    Q_PROPERTY(double CenaSumReal READ CenaSumReal WRITE SetCenaSumReal)
    Q_PROPERTY(double SumSkidka READ SumSkidka WRITE SetSumSkidka)
    Q_PROPERTY(double Vsego READ Vsego WRITE SetVsego)
    Q_PROPERTY(QString EdIzm READ EdIzm WRITE SetEdIzm)
    Q_PROPERTY(QString DopTextRazm READ DopTextRazm WRITE SetDopTextRazm)
    Q_PROPERTY(int NGroupDoor READ NGroupDoor WRITE SetNGroupDoor)
    Q_PROPERTY(int NDoor READ NDoor WRITE SetNDoor)
    Q_PROPERTY(int NSect READ NSect WRITE SetNSect)
    Q_PROPERTY(int NElem READ NElem WRITE SetNElem)
    Q_PROPERTY(TColorDedar* ColorKromkaCLeft READ ColorKromkaCLeft WRITE SetColorKromkaCLeft)
    Q_PROPERTY(TColorDedar* ColorKromkaCRight READ ColorKromkaCRight WRITE SetColorKromkaCRight)
    Q_PROPERTY(TColorDedar* ColorKromkaCFront READ ColorKromkaCFront WRITE SetColorKromkaCFront)
    Q_PROPERTY(TColorDedar* ColorKromkaCBack READ ColorKromkaCBack WRITE SetColorKromkaCBack)
    Q_PROPERTY(QString LamLeft READ LamLeft WRITE SetLamLeft)
    Q_PROPERTY(QString LamRight READ LamRight WRITE SetLamRight)
    Q_PROPERTY(QString LamFront READ LamFront WRITE SetLamFront)
    Q_PROPERTY(QString LamBack READ LamBack WRITE SetLamBack)

public:
    explicit TComplect_CollectionItem(TXMLCollection* collection = nullptr);

    TRazm_Type* IDRazm() const { return idRazm_; }
    QString GroupName() const { return groupName_; }
    QString NameElem() const { return nameElem_; }
    int TypeComplect() const { return typeComplect_; }
    QString TypeComplectName() const { return typeComplectName_; }
    TColorDedar* Color() const { return color_; }
    Fixed Kol() const { return kol_; }
    Fixed Width() const { return width_; }
    Fixed Width2() const { return width2_; }
    Fixed Height() const { return height_; }
    Fixed Height2() const { return height2_; }
    Fixed Glub() const { return glub_; }
    Fixed Tolst() const { return tolst_; }
    Fixed Power() const { return power_; }
    Fixed Dlin() const { return dlin_; }
    TRadiusDedar* Rad() const { return rad_; }
    QString DopType() const { return dopType_; }
    int IDCompl() const { return idCompl_; }
    Fixed KolNorm() const { return kolNorm_; }
    double Cena() const { return cena_; }
    double CenaSum() const { return cenaSum_; }
    double CenaReal() const { return cenaReal_; }
    double CenaSumReal() const { return cenaSumReal_; }
    double SumSkidka() const { return sumSkidka_; }
    double Vsego() const { return vsego_; }
    QString EdIzm() const { return edIzm_; }
    QString DopTextRazm() const { return dopTextRazm_; }
    int NGroupDoor() const { return nGroupDoor_; }
    int NDoor() const { return nDoor_; }
    int NSect() const { return nSect_; }
    int NElem() const { return nElem_; }
    TColorDedar* ColorKromkaCLeft() const { return kromkColor_[Left]; }
    TColorDedar* ColorKromkaCRight() const { return kromkColor_[Right]; }
    TColorDedar* ColorKromkaCFront() const { return kromkColor_[Front]; }
    TColorDedar* ColorKromkaCBack() const { return kromkColor_[Back]; }
    QString LamLeft() const { return lamLeft_; }
    QString LamRight() const { return lamRight_; }
    QString LamFront() const { return lamFront_; }
    QString LamBack() const { return lamBack_; }

    // Takes every value of the given size record.
    void SetIDRazm(TRazm_Type* value) { AssignHeld(idRazm_, value); }
    void SetGroupName(const QString& value) { groupName_ = value; }
    void SetNameElem(const QString& value) { nameElem_ = value; }
    // Stores the type and takes its name and unit from the reference data ("шт" for -1).
    void SetTypeComplect(int value);
    // A stored line keeps the unit it was stored with: its file lists the unit before the
    // type, whose lookup would replace it.
    void SetInnerXML(QByteArrayView xml) override;
    void SetTypeComplectName(const QString& value) { typeComplectName_ = value; }
    void SetColor(TColorDedar* value) { AssignHeld(color_, value); }
    void SetKol(Fixed value) { kol_ = value; }
    void SetWidth(Fixed value) { width_ = value; }
    void SetWidth2(Fixed value) { width2_ = value; }
    void SetHeight(Fixed value) { height_ = value; }
    void SetHeight2(Fixed value) { height2_ = value; }
    void SetGlub(Fixed value) { glub_ = value; }
    void SetTolst(Fixed value) { tolst_ = value; }
    void SetPower(Fixed value) { power_ = value; }
    void SetDlin(Fixed value) { dlin_ = value; }
    void SetRad(TRadiusDedar* value) { AssignHeld(rad_, value); }
    void SetDopType(const QString& value) { dopType_ = value; }
    void SetIDCompl(int value) { idCompl_ = value; }
    // The price setters recompute the sums and the total (rounded to two decimals).
    void SetKolNorm(Fixed value);
    void SetCena(double value);
    void SetCenaReal(double value);
    void SetCenaSumReal(double value) { cenaSumReal_ = value; }
    void SetSumSkidka(double value);
    void SetVsego(double value);
    void SetEdIzm(const QString& value) { edIzm_ = value; }
    void SetDopTextRazm(const QString& value) { dopTextRazm_ = value; }
    void SetNGroupDoor(int value) { nGroupDoor_ = value; }
    void SetNDoor(int value) { nDoor_ = value; }
    void SetNSect(int value) { nSect_ = value; }
    void SetNElem(int value) { nElem_ = value; }
    void SetColorKromkaCLeft(TColorDedar* value) { AssignHeld(kromkColor_[Left], value); }
    void SetColorKromkaCRight(TColorDedar* value) { AssignHeld(kromkColor_[Right], value); }
    void SetColorKromkaCFront(TColorDedar* value) { AssignHeld(kromkColor_[Front], value); }
    void SetColorKromkaCBack(TColorDedar* value) { AssignHeld(kromkColor_[Back], value); }
    void SetLamLeft(const QString& value) { lamLeft_ = value; }
    void SetLamRight(const QString& value) { lamRight_ = value; }
    void SetLamFront(const QString& value) { lamFront_ = value; }
    void SetLamBack(const QString& value) { lamBack_ = value; }

    // KolNorm from the sizes and Kol by the unit of measure; an unknown unit keeps the norm
    // and is reported in the error box.
    void KolNormCalc(const QString& edIzm);
    // Whether the unit measures area or length ("кв.м", "м.п"): the norm is then metres of
    // the line's sizes rather than pieces.
    static bool IsMeasuredUnit(const QString& edIzm);
    // The one-line size text of the line, as its document line shows it.
    QString SizeText() const;

    // From another line, through the write operations (so sums are recomputed); the size
    // record, group name, real prices, discount and total are not copied.
    void Assign(const QObject* source) override;

private:
    enum Edge { Left, Right, Front, Back, EdgeCount };

    void recalcCenaSum();
    void recalcVsego();

    TRazm_Type* idRazm_;
    QString groupName_;
    QString nameElem_;
    int typeComplect_ = -1;
    QString typeComplectName_;
    TColorDedar* color_;
    Fixed kol_;
    Fixed width_;
    Fixed width2_;
    Fixed height_;
    Fixed height2_;
    Fixed glub_;
    Fixed tolst_;
    Fixed power_;
    Fixed dlin_;
    TRadiusDedar* rad_;
    QString dopType_;
    int idCompl_ = -1;
    Fixed kolNorm_;
    double cena_ = 0;
    double cenaSum_ = 0;
    double cenaReal_ = 0;
    double cenaSumReal_ = 0;
    double sumSkidka_ = 0;
    double vsego_ = 0;
    QString edIzm_;
    bool reading_ = false;  // within SetInnerXML
    QString dopTextRazm_;
    int nGroupDoor_ = -1;
    int nDoor_ = -1;
    int nSect_ = -1;
    int nElem_ = -1;
    TColorDedar* kromkColor_[EdgeCount];
    QString lamLeft_;
    QString lamRight_;
    QString lamFront_;
    QString lamBack_;
};

// The parts list of a cabinet.
class TArrComplect_ListCollection : public TXMLItemsCollection<TComplect_CollectionItem> {
    Q_OBJECT
    Q_PROPERTY(Fixed SummaMontag READ SummaMontag WRITE SetSummaMontag)
public:
    explicit TArrComplect_ListCollection(QObject* parent = nullptr);
    ~TArrComplect_ListCollection() override;

    Fixed SummaMontag() const { return summaMontag_; }
    void SetSummaMontag(Fixed value) { summaMontag_ = value; }

    // Frees the lines from the last to the first.
    void ClearAll();

    // The items only; SummaMontag stays.
    void Assign(const QObject* source) override;

    // Totals of the lines' amounts, each to the cent as printed (RoundMoney), added exactly:
    // the product cost (all totals plus the assembly cost), the sum before discount and the
    // discount. The first is the second less the third plus the assembly cost.
    Fixed GetStoimIzdel() const;
    Fixed GetSumBezSkidki() const;
    Fixed GetSumSkidki() const;

private:
    Fixed summaMontag_;
};

class TComplDoc_CollectionItem : public TXMLCollectionItem {
    Q_OBJECT
    Q_PROPERTY(int ComplectN READ ComplectN WRITE SetComplectN)
    Q_PROPERTY(QString GroupName READ GroupName WRITE SetGroupName)
    Q_PROPERTY(QString NameElem READ NameElem WRITE SetNameElem)
    Q_PROPERTY(QString Razm READ Razm WRITE SetRazm)
    Q_PROPERTY(QString Color READ Color WRITE SetColor)
    Q_PROPERTY(Fixed Kol READ Kol WRITE SetKol)
    Q_PROPERTY(Fixed KolNorm READ KolNorm WRITE SetKolNorm)
    Q_PROPERTY(double Cena READ Cena WRITE SetCena)
    Q_PROPERTY(double CenaSum READ CenaSum WRITE SetCenaSum)
    Q_PROPERTY(double CenaReal READ CenaReal WRITE SetCenaReal)
    Q_PROPERTY(double CenaSumReal READ CenaSumReal WRITE SetCenaSumReal)
    Q_PROPERTY(double SumSkidka READ SumSkidka WRITE SetSumSkidka)
    Q_PROPERTY(double Vsego READ Vsego WRITE SetVsego)
    Q_PROPERTY(int NGroupDoor READ NGroupDoor WRITE SetNGroupDoor)
    Q_PROPERTY(int NDoor READ NDoor WRITE SetNDoor)
    Q_PROPERTY(int NSect READ NSect WRITE SetNSect)
    Q_PROPERTY(int NElem READ NElem WRITE SetNElem)
    Q_PROPERTY(QString EdIzm READ EdIzm WRITE SetEdIzm)
    Q_PROPERTY(TRazm_Type* IDRazm READ IDRazm WRITE SetIDRazm)

public:
    explicit TComplDoc_CollectionItem(TXMLCollection* collection = nullptr);

    int ComplectN() const { return complectN_; }
    QString GroupName() const { return groupName_; }
    QString NameElem() const { return nameElem_; }
    QString Razm() const { return razm_; }
    QString Color() const { return color_; }
    Fixed Kol() const { return kol_; }
    Fixed KolNorm() const { return kolNorm_; }
    double Cena() const { return cena_; }
    double CenaSum() const { return cenaSum_; }
    double CenaReal() const { return cenaReal_; }
    double CenaSumReal() const { return cenaSumReal_; }
    double SumSkidka() const { return sumSkidka_; }
    double Vsego() const { return vsego_; }
    int NGroupDoor() const { return nGroupDoor_; }
    int NDoor() const { return nDoor_; }
    int NSect() const { return nSect_; }
    int NElem() const { return nElem_; }
    QString EdIzm() const { return edIzm_; }
    TRazm_Type* IDRazm() const { return idRazm_; }

    void SetComplectN(int value) { complectN_ = value; }
    void SetGroupName(const QString& value) { groupName_ = value; }
    void SetNameElem(const QString& value) { nameElem_ = value; }
    void SetRazm(const QString& value) { razm_ = value; }
    void SetColor(const QString& value) { color_ = value; }
    void SetKol(Fixed value) { kol_ = value; }
    void SetKolNorm(Fixed value) { kolNorm_ = value; }
    void SetCena(double value) { cena_ = value; }
    // Sums, discount and total are stored rounded to two decimals.
    void SetCenaSum(double value);
    void SetCenaReal(double value) { cenaReal_ = value; }
    void SetCenaSumReal(double value) { cenaSumReal_ = value; }
    void SetSumSkidka(double value);
    void SetVsego(double value);
    void SetNGroupDoor(int value) { nGroupDoor_ = value; }
    void SetNDoor(int value) { nDoor_ = value; }
    void SetNSect(int value) { nSect_ = value; }
    void SetNElem(int value) { nElem_ = value; }
    void SetEdIzm(const QString& value) { edIzm_ = value; }
    // Takes every value of the given size record.
    void SetIDRazm(TRazm_Type* value) { AssignHeld(idRazm_, value); }

    // From another document line; the group name, total and unit are not copied.
    void Assign(const QObject* source) override;

private:
    int complectN_ = -1;
    QString groupName_;
    QString nameElem_;
    QString razm_;
    QString color_;
    Fixed kol_;
    Fixed kolNorm_;
    double cena_ = 0;
    double cenaSum_ = 0;
    double cenaReal_ = 0;
    double cenaSumReal_ = 0;
    double sumSkidka_ = 0;
    double vsego_ = 0;
    int nGroupDoor_ = -1;
    int nDoor_ = -1;
    int nSect_ = -1;
    int nElem_ = -1;
    QString edIzm_;
    TRazm_Type* idRazm_;
};

// The document lines of a cabinet.
class TArrComplDoc_ListCollection : public TXMLItemsCollection<TComplDoc_CollectionItem> {
    Q_OBJECT
public:
    explicit TArrComplDoc_ListCollection(QObject* parent = nullptr);

    // Frees the lines from the last to the first.
    void ClearAll();
    // Exchanges the positions of two lines.
    void Swap(int i, int j);
    // Makes the lines of each group name contiguous, groups in the order they first appear
    // and lines without a group name last.
    void SortByGroupName();
};
