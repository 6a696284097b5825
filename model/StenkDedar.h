#pragma once
// A wall: one panel of the model. Besides the walls of sections it describes the panel of an
// element, the frame planks of door groups and the cabinet's default walls.
#include "platform/base/Fixed.h"
#include "lib/XMLObject.h"
#include "model/MaterialDedar.h"

class TStenk : public TXMLCollection {
    Q_OBJECT
public:
    // How an end of the wall joins its neighbour.
    enum TConnect { ConnPolk, ConnPotolok };
    Q_ENUM(TConnect)

private:
    Q_PROPERTY(bool Act READ Act WRITE SetAct)
    Q_PROPERTY(bool OpenTop READ OpenTop WRITE SetOpenTop)
    Q_PROPERTY(bool OpenBottom READ OpenBottom WRITE SetOpenBottom)
    Q_PROPERTY(TConnect TypeConnTop READ TypeConnTop WRITE SetTypeConnTop)
    Q_PROPERTY(TConnect TypeConnBottom READ TypeConnBottom WRITE SetTypeConnBottom)
    Q_PROPERTY(bool ToBeCalc READ ToBeCalc WRITE SetToBeCalc)
    Q_PROPERTY(Fixed Glub READ Glub WRITE SetGlub)
    Q_PROPERTY(TRadiusDedar* Rad READ Rad WRITE SetRad)
    Q_PROPERTY(int NapravlRad READ NapravlRad WRITE SetNapravlRad)
    Q_PROPERTY(bool NotDefault READ NotDefault WRITE SetNotDefault)
    Q_PROPERTY(bool GranicZadnStenk READ GranicZadnStenk WRITE SetGranicZadnStenk)
    Q_PROPERTY(TMaterial* Material READ Material WRITE SetMaterial)
    Q_PROPERTY(TKromkDedar* LeftKromkaCColor READ LeftKromkaCColor WRITE SetLeftKromkaCColor)
    Q_PROPERTY(TKromkDedar* RightKromkaCColor READ RightKromkaCColor WRITE SetRightKromkaCColor)
    Q_PROPERTY(TKromkDedar* FrontKromkaCColor READ FrontKromkaCColor WRITE SetFrontKromkaCColor)
    Q_PROPERTY(TKromkDedar* BackKromkaCColor READ BackKromkaCColor WRITE SetBackKromkaCColor)

public:
    explicit TStenk(QObject* parent = nullptr);

    bool Act() const { return act_; }
    bool OpenTop() const { return openTop_; }
    bool OpenBottom() const { return openBottom_; }
    TConnect TypeConnTop() const { return typeConnTop_; }
    TConnect TypeConnBottom() const { return typeConnBottom_; }
    bool ToBeCalc() const { return toBeCalc_; }
    Fixed Glub() const { return glub_; }
    TRadiusDedar* Rad() const { return rad_; }
    int NapravlRad() const { return napravlRad_; }
    bool NotDefault() const { return notDefault_; }
    bool GranicZadnStenk() const { return granicZadnStenk_; }
    TMaterial* Material() const { return material_; }
    TKromkDedar* LeftKromkaCColor() const { return kromk_[Left]; }
    TKromkDedar* RightKromkaCColor() const { return kromk_[Right]; }
    TKromkDedar* FrontKromkaCColor() const { return kromk_[Front]; }
    TKromkDedar* BackKromkaCColor() const { return kromk_[Back]; }

    void SetAct(bool value) { act_ = value; }
    void SetOpenTop(bool value) { openTop_ = value; }
    void SetOpenBottom(bool value) { openBottom_ = value; }
    void SetTypeConnTop(TConnect value) { typeConnTop_ = value; }
    void SetTypeConnBottom(TConnect value) { typeConnBottom_ = value; }
    void SetToBeCalc(bool value) { toBeCalc_ = value; }
    void SetGlub(Fixed value) { glub_ = value; }
    void SetRad(TRadiusDedar* value) { AssignHeld(rad_, value); }
    void SetNapravlRad(int value) { napravlRad_ = value; }
    void SetNotDefault(bool value) { notDefault_ = value; }
    void SetGranicZadnStenk(bool value) { granicZadnStenk_ = value; }
    void SetMaterial(TMaterial* value) { AssignHeld(material_, value); }
    void SetLeftKromkaCColor(TKromkDedar* value) { AssignHeld(kromk_[Left], value); }
    void SetRightKromkaCColor(TKromkDedar* value) { AssignHeld(kromk_[Right], value); }
    void SetFrontKromkaCColor(TKromkDedar* value) { AssignHeld(kromk_[Front], value); }
    void SetBackKromkaCColor(TKromkDedar* value) { AssignHeld(kromk_[Back], value); }

    // The thickness of the panel: the thickness of its material's size record.
    Fixed Tolst() const { return material_->RazmerID()->Tolst(); }

    // From another wall: its panel (material, thickness, calculation mark, edge bands, depth,
    // radius cut and flags), never its existence or its joins (Act, OpenTop, OpenBottom and
    // the two connection types stay).
    void Assign(const QObject* source) override;
    // Every value, existence and joins included.
    void CopyValues(const TStenk& source);
    // Active, with the firm's chipboard thickness and cleared material type, colour and
    // edge-band types.
    void Defaults();
    // Clears the edge-band type of all four edges.
    void ClearKromk();

private:
    enum Edge { Left, Right, Front, Back, EdgeCount };

    bool act_ = false;
    bool openTop_ = false;
    bool openBottom_ = false;
    TConnect typeConnTop_ = ConnPolk;
    TConnect typeConnBottom_ = ConnPolk;
    bool toBeCalc_ = false;
    Fixed glub_;
    TRadiusDedar* rad_;
    int napravlRad_ = -1;
    bool notDefault_ = false;
    bool granicZadnStenk_ = false;
    TMaterial* material_;
    TKromkDedar* kromk_[EdgeCount];
};

using TConnect = TStenk::TConnect;
