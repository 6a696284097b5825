/*
 * Two read-only lists of a sketch's materials share one window class: the base takes the SQL and
 * its grouping and binds the data set to the grid, and the derived classes add their columns and
 * sort marks. A command of the editor gets the window of its kind and hands the sketch's number
 * and date to ShowSketch, which sets them as parameters and has OrderSQLDataSet read the rows.
 */
#include "app/RashDedar.h"

#include "app/Main.h"
#include "editor/DrawDedar.h"
#include "lib/grid/GridHelpers.h"
#include "lib/grid/TOrderSQLDataSet.h"
#include "model/db/TdmDedar.h"
#include "platform/grid/DBGridEh.h"

#include <QKeyEvent>

namespace {

// The inner join drops rows whose element type is not in TYPEELEM; the left join keeps rows
// without a system. It must stand above the two queries below, which are built from it at program
// start in the order of definition.
const QString kJoin = QStringLiteral(
    "FROM RASHOD R INNER JOIN TYPEELEM TE ON R.TYPEELEMID=TE.TYPEELEMID LEFT JOIN SYST S ON R.SYSTID=S.SYSTID "
    "WHERE (R.DOCDATE=:DOCDATE) AND(R.DOCN=:DOCN)");
const QString kRowsSql = QStringLiteral(
    "SELECT R.RASHID, R.EDIZM, R.TYPEELEMID, R.TOLST, R.COLORNAME, R.POWER, R.KOL, R.CENA, TE.NAMETYPEELEM, "
    "R.RAZMER, R.SYSTID, S.SYSTNAME ") + kJoin;
// A column outside the two sums must also stand in kGroupBy, as SQL asks of a grouped query.
// Materials that differ in just one of them, say the colour, stay separate lines.
const QString kSumSql = QStringLiteral(
    "SELECT R.SYSTID, S.SYSTNAME, R.TYPEELEMID, TE.NAMETYPEELEM, R.RAZMER, R.EDIZM, R.TOLST, R.COLORNAME, "
    "R.POWER, SUM(R.KOL) KOL, SUM(R.CENA) CENA ") + kJoin;
const QStringList kGroupBy = {QStringLiteral(
    "GROUP BY R.SYSTID, S.SYSTNAME, R.TYPEELEMID, TE.NAMETYPEELEM, R.RAZMER, R.EDIZM, R.TOLST, R.COLORNAME, R.POWER")};

struct ColumnDef {
    const char* field;
    const char* title;
};
// The columns after the first one, the same in both lists.
const ColumnDef kColumns[] = {{"SYSTNAME", "Система"}, {"RAZMER", "Размер"},   {"EDIZM", "Ед. изм."},
                              {"TOLST", "Толщина"},    {"COLORNAME", "Цвет"},  {"POWER", "Мощность"},
                              {"KOL", "Количество"},   {"CENA", "Цена"}};

}  // namespace

TfmRashList::TfmRashList(QWidget* owner, const QString& caption, const QString& sql, const QStringList& groupBy)
    : TfmChildEhBrows(owner), iqRash(DedarMainConnection(), QStringLiteral("iqRash")) {
    setWindowTitle(caption);
    resize(760, 420);
    ErrorDB->SQLConnect = DedarMainConnection();
    iqRash.SetCommandText(sql);
    deBrows->SetDataSet(&iqRash);
    deBrows->SetReadOnly(true);
    deBrows->SetIncSearch(true);
    OrderSQLDataSet->GroupText = groupBy;
    // The names shown in these two columns come from the joined tables, so sorting by them needs
    // the qualified SQL names on the right.
    OrderSQLDataSet->FieldNames = {QStringLiteral("NAMETYPEELEM=TE.NAMETYPEELEM"), QStringLiteral("SYSTNAME=S.SYSTNAME")};
}

// iqRash is a member and is destroyed before the base class part with its grid, so the grid must
// let go of it first.
TfmRashList::~TfmRashList() { deBrows->SetDataSet(nullptr); }

void TfmRashList::ShowSketch(int docN, const QDateTime& docDate) {
    // The window may still show another sketch: the old rows are closed before the parameters
    // change, and ApplyOrder comes last because it reads with the new values.
    iqRash.Close();
    iqRash.ParamByName(QStringLiteral("DOCDATE")).SetValue(docDate);
    iqRash.ParamByName(QStringLiteral("DOCN")).SetValue(docN);
    OrderSQLDataSet->ApplyOrder();
}

void TfmRashList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) close();
    else TfmChildEhBrows::keyPressEvent(event);
}

TfmRashDedar::TfmRashDedar(QWidget* owner)
    : TfmRashList(owner, QStringLiteral("Расход материалов"), kRowsSql, {}) {
    setObjectName(QStringLiteral("fmRashDedar"));
    deBrows->AddColumn(QStringLiteral("RASHID"), QStringLiteral("ID"));
    deBrows->AddColumn(QStringLiteral("NAMETYPEELEM"), QStringLiteral("Название элемента"));
    for (const ColumnDef& c : kColumns) deBrows->AddColumn(QLatin1String(c.field), QString::fromUtf8(c.title));
    // Sorted by ID first, then by element name; the first number of a mark is the column's index
    // in the order added above.
    deBrows->SetSortMarkers({{0, smDownEh, 1}, {1, smDownEh, 2}});
}

TfmRashDedarSum::TfmRashDedarSum(QWidget* owner)
    : TfmRashList(owner, QStringLiteral("Расход материалов суммарно"), kSumSql, kGroupBy) {
    setObjectName(QStringLiteral("fmRashDedarSum"));
    deBrows->AddColumn(QStringLiteral("NAMETYPEELEM"), QStringLiteral("Название"));
    for (const ColumnDef& c : kColumns) deBrows->AddColumn(QLatin1String(c.field), QString::fromUtf8(c.title));
    // There is no ID column in this list, so index 0 is the name.
    deBrows->SetSortMarker(0, smDownEh, 1);
    deBrows->SetFooterRowCount(1);
    for (const char* f : {"KOL", "CENA"})
        deBrows->Column(FindColumnIndexByFieldName(QLatin1String(f), *deBrows)).SetFooter({FooterValueType::Sum});
}

void RunRashDedar(TfmDrawDedar& editor) {
    TMDIChildBase::Create<TfmRashDedar>(MainForm())->ShowSketch(editor.Row().DocN(), editor.Row().DocDate());
}

void RunRashDedarSum(TfmDrawDedar& editor) {
    TMDIChildBase::Create<TfmRashDedarSum>(MainForm())->ShowSketch(editor.Row().DocN(), editor.Row().DocDate());
}
