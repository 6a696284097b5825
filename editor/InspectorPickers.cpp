/*
 * Lets the user pick an element type, a size or a colour from the catalogue in a modal grid
 * window. The base class owns the query, the grid and the buttons; each derived window adds its
 * SQL, its columns and the way a row is copied into the target. A call stores the target, runs
 * choose with the filter and the current value, and gets back the modal result. The target is
 * written only by a confirmed row or by the clear button.
 */
#include "editor/InspectorPickers.h"

#include "editor/DrawDedarHooks.h"
#include "lib/grid/GridHelpers.h"
#include "lib/grid/TOrderSQLDataSet.h"
#include "lib/grid/TSaveDBGridEh.h"
#include "lib/window/ChooserPanel.h"
#include "model/RefObjects.h"
#include "model/db/TdmDedar.h"
#include "platform/base/Abort.h"
#include "platform/data/Field.h"
#include "platform/grid/DBGridEh.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The one parameter each of the three queries must name, as :P; choose sets it without knowing
// which query it has.
const QString kFilter = QStringLiteral("P");

struct ColumnSpec {
    const char* field;
    const char* title;
    bool visible;
};

template <size_t N>
void AddColumns(DBGridEh& grid, const ColumnSpec (&columns)[N]) {
    // Titles are Cyrillic and go through UTF-8; field names are plain ASCII.
    for (const ColumnSpec& c : columns)
        grid.AddColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title)).SetVisible(c.visible);
}

}  // namespace

// Types allowed for one action element. The condition on EA drops types without a matching
// EACTIONS row, so the left join works as an inner one.
QString SelTypePropSql() {
    return QStringLiteral(
        "SELECT TE.* FROM TYPEELEM TE LEFT JOIN EACTIONS EA ON EA.TYPEELEMID = TE.TYPEELEMID "
        "WHERE EA.ACTELEMID = :P ORDER BY TE.NAMETYPEELEM");
}

// Sizes of one element type, in the order of their record ids.
QString RazmPropSql() {
    return QStringLiteral(
        "SELECT R.HRAZM, R.TYPEELEMID, R.RECID, R.CODE, R.DOPTYPEEL, R.YRAZM, R.XRAZM, R.POWER FROM RAZM R "
        "WHERE R.TYPEELEMID = :P ORDER BY R.RECID");
}

// Colours offered for one size record: COLORELEM links the size's RECID to colour names, and
// COLORS supplies the names shown.
QString ColorPropSql() {
    // A colour without the obsolete mark (null included) is current.
    return QStringLiteral(
        "SELECT C.RECID, R.TYPEELEMID, CL.*, C.SYSTID FROM COLORELEM C "
        "JOIN COLORS CL ON CL.COLORNAME = C.COLORNAME LEFT JOIN RAZM R ON R.RECID = C.RECID "
        "WHERE R.RECID = :P AND CL.OLDCOLOR IS DISTINCT FROM 'Y' ORDER BY C.COLORNAME");
}

// ---- the base

TfmPropPicker::TfmPropPicker(QWidget* owner, const QString& name, const QString& caption, const QString& sql)
    : TMDIChild(owner), itData(DedarCatalogueConnection(), QStringLiteral("itData")) {
    setObjectName(name);
    setWindowTitle(caption);
    resize(kSize);
    ErrorDB->SQLConnect = itData.Connection();
    // Only the text is set here; the filter value is not known until choose.
    itData.SetCommandText(sql);

    deBrows = new DBGridEh(this);
    deBrows->setObjectName(QStringLiteral("deBrows"));
    deBrows->SetReadOnly(true);
    deBrows->SetIncSearch(true);
    deBrows->SetAutoFitColWidths(true);  // every column in view
    deBrows->SetDataSet(&itData);
    deBrows->OnDrawColumnCell = [](DBGridEh& g, GridCellDraw& c) { DrawGridCurrentRow(g, c); };
    deBrows->OnDrawFooterCell = [](DBGridEh& g, GridFooterDraw& c) { DrawGridFooterCell(g, c); };
    // The popup menu is optional: with no hook installed the grid goes without it.
    if (DrawDedarHooks().GridPopup) DrawDedarHooks().GridPopup(*deBrows);
    // Enter and a double click on a row choose it.
    connect(deBrows, &QAbstractItemView::activated, this, [this] { GuardEvent([this] { acOkExecute(); }); });

    OrderSQLDataSet = new TOrderSQLDataSet(this);
    OrderSQLDataSet->setObjectName(QStringLiteral("OrderSQLDataSet"));
    // choose looks for the current row straight after ApplyOrder, so the query must not still be
    // running then.
    OrderSQLDataSet->Background = false;
    OrderSQLDataSet->SetDBGridEh(deBrows);
    SaveDBGridEh1 = new TSaveDBGridEh(this);
    SaveDBGridEh1->setObjectName(QStringLiteral("SaveDBGridEh1"));
    SaveDBGridEh1->SetDBGridEh(deBrows);

    const TChooserPanel chooser = MakeChooserPanel(*this);
    acOk = chooser.acOk;
    acCancel = chooser.acCancel;
    connect(acOk, &QAction::triggered, this, [this] { GuardEvent([this] { acOkExecute(); }); });
    connect(acCancel, &QAction::triggered, this, [this] { acCancelExecute(); });
    paTool = chooser.panel;
    paTool->setObjectName(QStringLiteral("paTool"));
    bbOk = chooser.bbOk;
    bbOk->setObjectName(QStringLiteral("bbOk"));
    bbCancel = chooser.bbCancel;
    bbCancel->setObjectName(QStringLiteral("bbCancel"));
    bbClear = new QPushButton(QStringLiteral("Пусто"), paTool);
    bbClear->setObjectName(QStringLiteral("bbClear"));
    connect(bbClear, &QPushButton::clicked, this, [this] { GuardEvent([this] { bbClearClick(); }); });
    // Index 2 puts the clear button third in the panel's row. The cast relies on the panel having
    // a horizontal box layout.
    static_cast<QHBoxLayout*>(paTool->layout())->insertWidget(2, bbClear);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(deBrows, 1);
    layout->addWidget(paTool);
}

// The grid, a child widget, lets go of the rows before they go.
TfmPropPicker::~TfmPropPicker() { deBrows->SetDataSet(nullptr); }

void TfmPropPicker::OpenData() {
    TMDIChild::OpenData();
    // Comes after the base class has opened the data, so that the saved grid settings are applied
    // last.
    SaveDBGridEh1->RestoreGrid();
}

// The steps depend on their order: the old rows are closed before the parameter changes,
// ApplyOrder brings in the new ones in the grid's sort order, and only then are there fields to
// label and rows to search. A current value that is not among the rows, such as the size of
// another type, puts the cursor on the first row. Returns the modal result.
int TfmPropPicker::choose(const QVariant& filter, const QString& field, const QVariant& current) {
    itData.Close();
    itData.ParamByName(kFilter).SetValue(filter);
    OrderSQLDataSet->ApplyOrder();
    labelFields();
    if (!itData.Locate(field, current)) itData.First();
    return ShowModal();
}

void TfmPropPicker::acOkExecute() {
    // With no row to copy the window stays open; the user can still cancel or clear.
    if (!itData.Active() || itData.IsEmpty()) return;
    copyChoice();
    SetModalResult(mrOk);
}

// Clearing counts as an answer: it also ends with mrOk, so the caller tells it from a chosen row
// only by the emptied target. It needs no row and works on an empty list.
void TfmPropPicker::bbClearClick() {
    clearTarget();
    SetModalResult(mrOk);
}

// ---- "Тип"

TfmSelTypeProps::TfmSelTypeProps(QWidget* owner)
    : TfmPropPicker(owner, QStringLiteral("fmSelTypeProps"), QStringLiteral("Тип"), SelTypePropSql()) {
    static const ColumnSpec kColumns[] = {
        {"TYPEELEMID", "ID", false}, {"NAMETYPEELEM", "Название", true}, {"COMMENT", "Комментарий", false}};
    AddColumns(*deBrows, kColumns);
    // The number is an index into kColumns, hidden columns included: 1 is NAMETYPEELEM, the column
    // the query sorts by.
    deBrows->SetSortMarker(1, smDownEh);
}

int TfmSelTypeProps::SelType(int actElemId, TElem_Type& target) {
    // Only the address is kept, for copyChoice and clearTarget to write through; the target must
    // outlive the modal call.
    target_ = &target;
    return choose(actElemId, QStringLiteral("TYPEELEMID"), target.ID());
}

void TfmSelTypeProps::copyChoice() {
    target_->SetID(itData.FieldByName(QStringLiteral("TYPEELEMID")).AsInteger());
    target_->SetCaption(itData.FieldByName(QStringLiteral("NAMETYPEELEM")).AsString());
}

void TfmSelTypeProps::clearTarget() { target_->Clear(); }

// ---- "Размер"

TfmRazm_Props::TfmRazm_Props(QWidget* owner)
    : TfmPropPicker(owner, QStringLiteral("fmRazm_Props"), QStringLiteral("Размер"), RazmPropSql()) {
    static const ColumnSpec kColumns[] = {
        {"RECID", "ID", false},       {"CODE", "Код", true},       {"HRAZM", "Название", true},
        {"DOPTYPEEL", "Доп. тип", true}, {"POWER", "Мощность", true}, {"XRAZM", "Ширина", true},
        {"YRAZM", "Высота", true}};
    AddColumns(*deBrows, kColumns);
    // Column 0 is the hidden RECID, so the rows start in record order with no marked column in
    // view.
    deBrows->SetSortMarker(0, smDownEh);
}

int TfmRazm_Props::SelRazm(int typeElemId, TRazm_Type& target) {
    target_ = &target;
    // The filter is the type's id but the search is by the size's own RECID, which is what
    // target.ID() holds.
    return choose(typeElemId, QStringLiteral("RECID"), target.ID());
}

// choose calls this after each opening of the query. The labels also cover TYPEELEMID, which has
// no grid column; a field the query does not return is passed over.
void TfmRazm_Props::labelFields() {
    static const std::pair<const char*, const char*> kLabels[] = {
        {"TYPEELEMID", "ID типа элемента"}, {"RECID", "ID записи"}, {"HRAZM", "Глубина (толщина)"},
        {"YRAZM", "Высота"}, {"XRAZM", "Ширина"}, {"CODE", "Код"}, {"DOPTYPEEL", "Доп. тип"}, {"POWER", "Мощность"}};
    for (const auto& [field, label] : kLabels)
        if (Field* f = itData.FindField(QString::fromLatin1(field))) f->SetDisplayLabel(QString::fromUtf8(label));
}

void TfmRazm_Props::copyChoice() {
    target_->SetID(itData.FieldByName(QStringLiteral("RECID")).AsInteger());
    // The caption is the code, not HRAZM, although that column is the one titled as the name;
    // HRAZM goes into the target as a Fixed thickness.
    target_->SetCaption(itData.FieldByName(QStringLiteral("CODE")).AsString());
    target_->SetTolst(itData.FieldByName(QStringLiteral("HRAZM")).AsFixed());
}

void TfmRazm_Props::clearTarget() { target_->Clear(); }

// ---- "Цвет"

TfmColorDedar_Props::TfmColorDedar_Props(QWidget* owner)
    : TfmPropPicker(owner, QStringLiteral("fmColorDedar_Props"), QStringLiteral("Цвет"), ColorPropSql()) {
    static const ColumnSpec kColumns[] = {{"COLORNAME", "Код цвета", true}, {"COLORNAMERUS", "Название цвета", true}};
    AddColumns(*deBrows, kColumns);
    // The colour's own table names the columns of its sort order.
    OrderSQLDataSet->FieldNames = {QStringLiteral("COLORNAME=CL.COLORNAME"), QStringLiteral("COLORNAMERUS=CL.COLORNAMERUS")};
    deBrows->SetSortMarker(0, smDownEh);
}

int TfmColorDedar_Props::SelColor(int razmRecId, TColor_Type& target) {
    target_ = &target;
    // Colours are found again by their code, a text, where types and sizes use a numeric id.
    return choose(razmRecId, QStringLiteral("COLORNAME"), target.KodKolor());
}

void TfmColorDedar_Props::copyChoice() {
    target_->SetValues(itData.FieldByName(QStringLiteral("COLORNAME")).AsString(),
                       itData.FieldByName(QStringLiteral("COLORNAMERUS")).AsString());
}

void TfmColorDedar_Props::clearTarget() { target_->Clear(); }

// ---- the inspector's pickers

int TInspectorPickerWindows::SelType(int actId, TElem_Type& target) {
    // The filters of the three pickers form a chain: an action's id narrows the types, a type's id
    // the sizes, and a size's RECID the colours.
    return TMDIChildBase::CreateManiWin<TfmSelTypeProps>(owner_, true)->SelType(actId, target);
}

int TInspectorPickerWindows::SelRazm(int typeElemId, TRazm_Type& target) {
    return TMDIChildBase::CreateManiWin<TfmRazm_Props>(owner_, true)->SelRazm(typeElemId, target);
}

int TInspectorPickerWindows::SelColor(int razmRecId, TColor_Type& target) {
    return TMDIChildBase::CreateManiWin<TfmColorDedar_Props>(owner_, true)->SelColor(razmRecId, target);
}
