#pragma once
// The model of one sketch: one cabinet (item 0) with its sections, door groups, elements,
// parts list and document lines, the editor's drawing switches and scale, the order's
// discount and markup, the currency rates and the door-system parameters. Its XML text is
// the stored sketch. Scripts see it as `Model`.
#include "platform/base/Fixed.h"
#include "lib/XMLObject.h"
#include "model/ComplBuilder.h"
#include "model/ComplectDedar.h"
#include "model/DefaultsDedar.h"
#include "model/DoorsDedar.h"
#include "model/ElemDedar.h"
#include "model/ModelScriptHost.h"
#include "model/SectGrid.h"
#include "model/SizeLookup.h"
#include "model/SysParamDedar.h"

#include <QDateTime>
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class TModelDrawing;

// The currency names and rates of a sketch. No XML class: a sketch keeps an empty element
// and rates are never stored; they are read for the working date when prices are needed.
class TValus : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString NameBaseVal READ NameBaseVal WRITE SetNameBaseVal)
    Q_PROPERTY(QString NameCurrVal READ NameCurrVal WRITE SetNameCurrVal)
    Q_PROPERTY(Fixed KursBaseVal READ KursBaseVal WRITE SetKursBaseVal)
    Q_PROPERTY(Fixed KursCurrVal READ KursCurrVal WRITE SetKursCurrVal)
public:
    explicit TValus(QObject* parent = nullptr);

    QString NameBaseVal() const { return nameBaseVal_; }  // the catalogue's currency
    QString NameCurrVal() const { return nameCurrVal_; }  // the sketch's currency
    // A rate not loaded (0) reads as 1.
    Fixed KursBaseVal() const { return kursBaseVal_.isZero() ? Fixed(1) : kursBaseVal_; }
    Fixed KursCurrVal() const { return kursCurrVal_.isZero() ? Fixed(1) : kursCurrVal_; }
    void SetNameBaseVal(const QString& value) { nameBaseVal_ = value; }
    void SetNameCurrVal(const QString& value) { nameCurrVal_ = value; }
    void SetKursBaseVal(Fixed value) { kursBaseVal_ = value; }
    void SetKursCurrVal(Fixed value) { kursCurrVal_ = value; }

    // The stored base rate over the current rate as it reads, rounded to four decimals: what
    // a catalogue price is multiplied by. 0 while the base rate is not loaded.
    Fixed GetKursRatio() const;
    // Both rates of the working date from the reference data; a currency without a rate is
    // reported ("Не найден курс для " and its name) and counts as 1.
    void LoadRates();

private:
    QString nameBaseVal_;
    QString nameCurrVal_;
    Fixed kursBaseVal_;
    Fixed kursCurrVal_;
};

// The cabinet: item 0 of the model.
class TModelDedar_CollectionItem : public TXMLCollectionItem {
    Q_OBJECT
    Q_PROPERTY(TArrComplexElem_ListCollection* DopElems READ DopElems WRITE SetDopElems)
    Q_PROPERTY(TArrSect_ListCollection* Sect READ Sect WRITE SetSect)
    Q_PROPERTY(TArrGrupDoors_ListCollection* Doors READ Doors WRITE SetDoors)
    Q_PROPERTY(TArrComplect_ListCollection* Compl READ Compl WRITE SetCompl)
    Q_PROPERTY(TArrComplDoc_ListCollection* ComplDoc READ ComplDoc WRITE SetComplDoc)
    Q_PROPERTY(TDefaultsDedarValues* DefDedarVal READ DefDedarVal WRITE SetDefDedarVal)
public:
    // Creates the six parts; the section grid refers to the item's own defaults.
    explicit TModelDedar_CollectionItem(TXMLCollection* collection = nullptr);

    TArrComplexElem_ListCollection* DopElems() const { return dopElems_; }  // in no section
    TArrSect_ListCollection* Sect() const { return sect_; }
    TArrGrupDoors_ListCollection* Doors() const { return doors_; }
    TArrComplect_ListCollection* Compl() const { return compl_; }          // the parts list
    TArrComplDoc_ListCollection* ComplDoc() const { return complDoc_; }    // document lines
    TDefaultsDedarValues* DefDedarVal() const { return defDedarVal_; }

    // Each copies the given object into the held one.
    void SetDopElems(TArrComplexElem_ListCollection* value) { AssignHeld(dopElems_, value); }
    void SetSect(TArrSect_ListCollection* value);
    void SetDoors(TArrGrupDoors_ListCollection* value) { AssignHeld(doors_, value); }
    void SetCompl(TArrComplect_ListCollection* value) { AssignHeld(compl_, value); }
    void SetComplDoc(TArrComplDoc_ListCollection* value) { AssignHeld(complDoc_, value); }
    void SetDefDedarVal(TDefaultsDedarValues* value) { AssignHeld(defDedarVal_, value); }

    // From another cabinet: its six parts, each into the held one. Any other source is
    // ignored.
    void Assign(const QObject* source) override;

private:
    TArrComplexElem_ListCollection* dopElems_;
    TArrSect_ListCollection* sect_;
    TArrGrupDoors_ListCollection* doors_;
    TArrComplect_ListCollection* compl_;
    TArrComplDoc_ListCollection* complDoc_;
    TDefaultsDedarValues* defDedarVal_;
};

// A point of the model in millimetres (the mouse position in the editor).
struct TModelPoint {
    Fixed X, Y, H;
};

class TModelDedar_ListCollection : public TXMLItemsCollection<TModelDedar_CollectionItem> {
    Q_OBJECT
    Q_PROPERTY(Fixed SkidkaZakaz READ SkidkaZakaz WRITE SetSkidkaZakaz)  // discount, per cent
    Q_PROPERTY(Fixed KoefNacenk READ KoefNacenk WRITE SetKoefNacenk)     // markup coefficient
    Q_PROPERTY(int VidDedar READ VidDedar WRITE SetVidDedar)              // kind of cabinet
    Q_PROPERTY(bool Colored READ Colored WRITE SetColored)
    Q_PROPERTY(bool DrawSectN READ DrawSectN WRITE SetDrawSectN)
    Q_PROPERTY(bool DrawDoors READ DrawDoors WRITE SetDrawDoors)
    Q_PROPERTY(bool DrawDoorDetail READ DrawDoorDetail WRITE SetDrawDoorDetail)
    Q_PROPERTY(bool DrawRazmerBool READ DrawRazmerBool WRITE SetDrawRazmerBool)
    Q_PROPERTY(bool DrawElem READ DrawElem WRITE SetDrawElem)
    Q_PROPERTY(bool DrawStenk READ DrawStenk WRITE SetDrawStenk)
    Q_PROPERTY(bool DrawGlubPodr READ DrawGlubPodr WRITE SetDrawGlubPodr)
    Q_PROPERTY(bool ViewTextModel READ ViewTextModel WRITE SetViewTextModel)
    Q_PROPERTY(double Mashtab READ Mashtab WRITE SetMashtab)  // pixels per millimetre
    Q_PROPERTY(TValus* Vals READ Vals)
    Q_PROPERTY(TSysParam_ListCollection* SysParam READ SysParam WRITE SetSysParam)
public:
    // An empty model with the defaults of a new sketch (markup and currency names from the
    // firm settings) and its own script host, made for the editor window given (none for a
    // model without an editor).
    explicit TModelDedar_ListCollection(QObject* editorWindow = nullptr, QObject* parent = nullptr);
    ~TModelDedar_ListCollection() override;

    // The cabinet: item 0, added first when the model is empty.
    TModelDedar_CollectionItem* ItemDedar();
    TModelDedar_CollectionItem* AddItem() { return Add(); }

    // --- The stored sketch
    // "<?xml version = "1.0"?>" and the model's element.
    QByteArray GetXMLText() const;
    // Replaces the cabinet from the text, then finds its bottom-right section anew, sizes the
    // editor's bitmap, places the elements of all sections and redraws. EXMLException on errors inside the document; a text
    // without the model's element leaves no cabinet and keeps the model's own properties.
    XMLReadReport LoadFromXMLText(QByteArrayView text);
    // The same from a file; a missing file reads as the empty document.
    XMLReadReport LoadFromXMLFile(const QString& fileName);
    // The sketch's own properties of another model (drawing switches, scale, discount,
    // markup, kind), then its door-system parameters, whose script runs when the system
    // differs. The cabinet is not touched.
    void AssignSketchProperties(const TModelDedar_ListCollection& source);
    // Replaces this model's sketch by the one read into `read`: its own properties, then its
    // cabinet, which moves over; then, as after a read, places the elements and lets the
    // editor size and draw.
    void TakeSketch(TModelDedar_ListCollection& read);
    // Asks before overwriting an existing file ("Перезаписать файл ?", caption "Запись", stop
    // icon) and writes nothing unless the answer is Yes. True when written.
    bool SaveToXMLFile(const QString& fileName);

    // --- Published properties
    Fixed SkidkaZakaz() const { return skidkaZakaz_; }
    Fixed KoefNacenk() const { return koefNacenk_; }
    int VidDedar() const { return vidDedar_; }
    bool Colored() const { return colored_; }
    bool DrawSectN() const { return drawSectN_; }
    bool DrawDoors() const { return drawDoors_; }
    bool DrawDoorDetail() const { return drawDoorDetail_; }
    bool DrawRazmerBool() const { return drawRazmerBool_; }
    bool DrawElem() const { return drawElem_; }
    bool DrawStenk() const { return drawStenk_; }
    bool DrawGlubPodr() const { return drawGlubPodr_; }
    bool ViewTextModel() const { return viewTextModel_; }
    double Mashtab() const { return mashtab_; }
    TValus* Vals() const { return vals_; }
    TSysParam_ListCollection* SysParam() const { return sysParam_; }

    void SetSkidkaZakaz(Fixed value) { skidkaZakaz_ = value; }
    void SetKoefNacenk(Fixed value) { koefNacenk_ = value; }
    void SetVidDedar(int value) { vidDedar_ = value; }
    void SetColored(bool value) { colored_ = value; }
    void SetDrawSectN(bool value) { drawSectN_ = value; }
    void SetDrawDoors(bool value) { drawDoors_ = value; }
    void SetDrawDoorDetail(bool value) { drawDoorDetail_ = value; }
    void SetDrawRazmerBool(bool value) { drawRazmerBool_ = value; }
    void SetDrawElem(bool value) { drawElem_ = value; }
    void SetDrawStenk(bool value) { drawStenk_ = value; }
    void SetDrawGlubPodr(bool value) { drawGlubPodr_ = value; }
    void SetViewTextModel(bool value) { viewTextModel_ = value; }
    void SetMashtab(double value) { mashtab_ = value; }
    // Copies the given parameters into the model's own object, the system id last (so a
    // different system's script runs once); the object and its host stay the model's.
    void SetSysParam(TSysParam_ListCollection* value) { AssignHeld(sysParam_, value); }

    // --- The script host and the messages of the calculation
    TModelScriptHost* ScriptHost() const { return host_.get(); }
    // Validation messages, collected without duplicates (AddCalcMessage); the recalculation
    // clears them and the editor shows them.
    QStringList& CalcMessages() { return calcMessages_; }
    // Texts of failed size lookups, collected without duplicates (AddCalcError).
    QStringList& ErrorMessages() { return errorMessages_; }
    void AddCalcError(const QString& text);

    // --- The editor (its drawing is its own; the model keeps its state and calls it)
    QObject* EditorWindow() const { return editorWindow_; }
    void SetEditorWindow(QObject* window) { editorWindow_ = window; }
    // The editor's picture and drawing, set by the editor after creating the model.
    QObject* Picture() const { return picture_; }
    void SetPicture(QObject* picture) { picture_ = picture; }
    void SetDrawing(TModelDrawing* drawing) { drawing_ = drawing; }
    // The current section command (the editor action's tag); the element command becomes -1.
    void SetSectCommand(int command);
    // The current element or door command; the section command becomes -1.
    void SetElemCommand(int command);
    // The selected section range of a door range or of a door group being moved.
    void SetSelSect(bool rangeActive, int first, int last, bool dragActive);
    // Sizes the editor's bitmap to the cabinet (nothing without a drawing).
    void ResizeBitmap();
    // Draws the whole cabinet: Drawing is set meanwhile and DrawTime records the time. Asked
    // for while drawing (by a window event a drawing script let through), the sizing and the
    // drawing wait for the drawing in progress, which then draws once more.
    void RedrawAll();
    // Repaints only the selection overlay (a dragged range), the same way; nothing while the
    // whole cabinet is being drawn.
    void RedrawSelection();
    // Model millimetres to bitmap pixels: x × Mashtab + the firm's margin, truncated towards
    // zero. std::range_error when the result does not fit 32 bits.
    int32_t ModelToScreenX(Fixed x) const;
    int32_t ModelToScreenY(Fixed y) const;

    // --- Validation: findings go to the message list without duplicates; the fitting errors
    // of baskets and drawers are shown at once.
    // Appends the text unless the list holds it already (blanks around ignored).
    void AddCalcMessage(const QString& text);
    // Every section, the door heights of the door system and the basket widths.
    void CheckModel();
    // The cabinet's overall size (its bottom-right corner) set to p: the section edges on the
    // old outer edges move with it. False, changing nothing, when a section on the right or
    // bottom edge would be left at less than 10 mm.
    bool SetGabRazm(const TMyPoint& p);
    // The boxes of one section and whether its moving elements can be pulled out.
    void CheckSect(int n);
    void CheckSectBoxes(int n);
    void CheckSectDoors(int n);
    // Whether the sliding doors in front of section a can be slid aside far enough.
    bool CanPullOutElems(int a);
    // Whether a sliding door group stands in front of the wall line from section a to b;
    // a line that is not straight is reported and answers false.
    bool TopStenk_PeresechDoor(int a, int b);
    bool BottomStenk_PeresechDoor(int a, int b);
    bool LeftStenk_PeresechDoor(int a, int b);
    bool RightStenk_PeresechDoor(int a, int b);
    // Whether section n's wall lies on an edge of a sliding door group.
    bool TopStenk_DoorEdge(int n);
    bool BottomStenk_DoorEdge(int n);
    bool LeftStenk_DoorEdge(int n);
    bool RightStenk_DoorEdge(int n);
    // Whether the wall between the two end points is free of hinged-door corners.
    bool StenkFreeOfPetliCorner(const TMyPoint& p1, const TMyPoint& p2);
    // Counts one door by its filling: a mirror (the firm's StrZerkalo) or another.
    void CountDoorKind(const QString& caption);
    int MirrorDoorCount = 0;
    int OtherDoorCount = 0;

    // --- The calculation
    // Turns the cabinet into its parts list: the construction steps in their fixed order,
    // the element scripts (event 2), power supplies, wall elements and additional elements,
    // then prices and the assembly cost. False, and nothing done, when this model is being
    // recalculated already (a window event during one of its script runs).
    bool CalcModel();
    bool CalcInProgress() const { return calcInProgress_; }
    // The largest catalogue depth of the element type not above the depth; when there is
    // none, the error box says so and the type's largest depth is the answer (0 without any).
    Fixed GetDiskretGlub(int typeId, Fixed depth);
    // The construction steps, in the order CalcModel runs them (each on item 0).
    void CalcDoorRazdvCompl();  // sliding doors: fillings, fittings, guide rails
    void CalcOkantovDoor();     // sliding doors: vertical profiles
    void CalcDoorPetliCompl();  // hinged doors: door panels
    void CalcPetli();           // hinged doors: hinges
    void CalcRuchPetliDoor();   // hinged doors: handles
    void CalcZadnStenk();       // back panels
    void CalcDoor();            // abutment strips of sliding groups and their corner fittings
    void CalcPotolok();         // ceiling panels
    void CalcStoik();           // posts
    void CalcPolk();            // shelves
    void CalcPodium();          // podium panels
    void CalcLampPower();       // lamps and their power supplies
    void CalcDlinSchetk();      // sliding doors: long brush
    void CalcProklad();         // sliding doors: gasket
    void InsWallElemCompl();    // elements of type 31
    void InsDopElemsCompl();    // the additional elements
    void CalcPrices();          // prices of the lines that have none yet
    void CalcSummaMontag();     // assembly cost of the parts list
    // The document lines from the parts list (the editor calls it after CalcModel).
    void CalcComplDoc();
    // The thickness of the wall beside a door group outside its own sections: 0 when the
    // group's own section has a wall on that side.
    Fixed LeftStenkTolstDoor(int group);
    Fixed RightStenkTolstDoor(int group);
    // The heights of the doors of every hinged group from its rectangle and the walls around.
    void CalcHeightPetliDoor();
    // The thickest active wall along one edge of a door range (top-left p1, bottom-right p2),
    // in whole millimetres; 0 when none.
    int MaxTolstLeftStenk(const TMyPoint& p1, const TMyPoint& p2);
    int MaxTolstRightStenk(const TMyPoint& p1, const TMyPoint& p2);
    int MaxTolstTopStenk(const TMyPoint& p1, const TMyPoint& p2);
    int MaxTolstBottomStenk(const TMyPoint& p1, const TMyPoint& p2);

    // --- The parts-list builder: every line enters here
    // Looks the line's size record up, then merges it into the last equal line or appends it;
    // raises event 5 of the line's type afterwards.
    void InsCompl(const InsComplArgs& line);
    // The last line equal to the given one with the size record found; -1 when none.
    int FindEqualCompl(const InsComplArgs& line, int razmId);
    // One element counted in pieces.
    void InsElemCompl(int typeId, int razmId, Fixed kol, Fixed width, Fixed height, Fixed glub);
    // Fixed items: 117 and 115 two each, 116 one.
    void InsComplType117();
    void InsComplType115();
    void InsComplType116();
    // The fittings of both ends of the shelf from section a to section b.
    void InsShelfEndCompl(int a, int b);
    // A panel cut for section n, unless its width or height is not positive (a section
    // narrower than its walls): that part goes to the message list, with the section, and
    // not into the parts list. True when the panel was added.
    bool InsPanelCompl(const InsComplArgs& line, int n);
    TLastCompl LastCompl;

    // --- The size lookup
    // The operators of the next lookups (scripts set them in event 4).
    void SetFindAlg(const TFindShirin& operators) { findAlg_ = operators; }
    const TFindShirin& FindAlg() const { return findAlg_; }
    // The record id of the first size record of the type that meets the set operators, after
    // event 4 of the type; the caller's id when none does or the lookup fails (its text then
    // goes to the error list). The thickness compared is the length, else `tolst`, else
    // `lookupTolst`.
    int FindRazm(int razmId, int typeId, Fixed width, Fixed height, Fixed lookupTolst, Fixed power,
                 Fixed dlin, Fixed tolst, const QString& dopType);

    // --- Depths of shelves and posts (whole millimetres for the door reductions)
    // How much the door groups at the ends of the line through n take off its depth; mode 2
    // skips the first end and mode 1 the second, when n is the line's first section.
    int BottomLineDoorDepth(int n, int mode);
    int TopLineDoorDepth(int n, int mode);
    int LeftStoikDoorDepth(int n, int mode);
    int RightStoikDoorDepth(int n, int mode);
    // The depth of the bottom, top, left or right wall line through n.
    Fixed CalcGlubPolkBottom(int n);
    Fixed CalcGlubPolkTop(int n);
    Fixed CalcGlubStoikLeft(int n);
    Fixed CalcGlubStoikRight(int n);

    // The door reductions call each other along crossing lines: the calls on the current
    // chain, so that a call met again on it closes a cycle (ModelDepths.cpp).
    enum class CrossingRoutine { BottomLine, TopLine, LeftPost, RightPost };
    struct CrossingCall {
        CrossingRoutine routine;
        int n;
        int mode;
        bool operator==(const CrossingCall&) const = default;
    };
    struct CrossingChain {
        std::vector<CrossingCall> calls;
        int visited = 0;   // calls made since the chain began
        bool cut = false;  // stopped by a limit: the chain counts nothing
    };

    // a when the flag is set, b otherwise (a choice the calculation uses).
    static int IifInt(bool flag, int a, int b) { return flag ? a : b; }

    // Editor state: not published, not stored.
    int CurSectCommand = -1;
    int CurElemCommand = -1;
    bool EditChertMode = false;
    bool ManyElemsMode = false;
    QPoint CursorPixel;
    TModelPoint CursorModel;
    int MergeSect = -1;
    int ResizeSect = -1;
    int DragSectFirst = -1;
    int DragSectLast = -1;
    int RangeSectFirst = -1;
    int RangeSectLast = -1;
    bool RangeActive = false;
    bool DragActive = false;
    int CellRangeMode = -1;
    int CellRangeFirst = -1;
    int CellRangeLast = -1;
    // Holds, as its group 0, the door group being moved; the door commands copy it.
    TArrGrupDoors_ListCollection* GrupDoorBackup;
    // Group 0 of GrupDoorBackup was taken out of the cabinet and is not yet put down.
    bool DoorGroupPicked = false;
    // Drawing state.
    bool Drawing = false;
    uint32_t DrawTime = 0;     // milliseconds of the last full drawing
    QImage SelBitmap;          // copy of the last full drawing, made by the drawing
    int SelBitmapState = -1;   // -1 stale, 1 SelBitmap holds the drawing
    uint32_t CalcTime = 0;     // milliseconds of the last recalculation
    QDateTime ModelDate;       // the sketch's date

private:
    // Places the elements and lets the editor size and draw after a document was read.
    void afterLoad();
    // A sizing and a drawing asked for while the picture was being drawn.
    bool resizeAsked_ = false;
    bool redrawAsked_ = false;
    // Runs one of the drawing's redraws with Drawing set and DrawTime measured, then lets
    // the drawing show what it kept back.
    void timedRedraw(void (TModelDrawing::*redraw)(TModelDedar_ListCollection&));
    // The door reductions at one end of a line (ModelDepths.cpp).
    int lineEndDepth(int found, bool isFirst, int mode, bool ownCrossing);
    int postEndDepth(int found, bool isFirst, bool rightLine, bool upper, int first);
    // The hinge allowances of the hinged groups in front of the line from first to last.
    Fixed hingeReductions(int first, int last, SectSide side);
    Fixed calcGlubStoik(int n, SectSide side);
    // Whether a sliding group stands in front of the straight wall line of that side from a
    // to b; `name` names the predicate in the message of a line that is not straight.
    bool lineCrossesSliding(int a, int b, SectSide side, const char* name);
    CrossingChain crossing_;
    // Raises event 2 for every element and child element, sections in order.
    void runElemScripts();
    bool calcInProgress_ = false;
    // The element whose event-2 script runs in the recalculation (section -1: none).
    int scriptSect_ = -1;
    int scriptElem_ = 0;
    TFindShirin findAlg_;

    Fixed skidkaZakaz_;
    Fixed koefNacenk_;
    int vidDedar_ = 1;
    bool colored_ = true;
    bool drawSectN_ = false;
    bool drawDoors_ = true;
    bool drawDoorDetail_ = false;
    bool drawRazmerBool_ = true;
    bool drawElem_ = true;
    bool drawStenk_ = true;
    bool drawGlubPodr_ = false;
    bool viewTextModel_ = false;
    double mashtab_ = 0.15;
    TValus* vals_;
    TSysParam_ListCollection* sysParam_ = nullptr;
    std::unique_ptr<TModelScriptHost> host_;
    QStringList calcMessages_;
    QStringList errorMessages_;
    QPointer<QObject> editorWindow_;
    QPointer<QObject> picture_;
    TModelDrawing* drawing_ = nullptr;
};
