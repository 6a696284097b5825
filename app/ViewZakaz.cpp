/*
 * Shows the journal of sketches for a period and, on request, the material consumption of the
 * current sketch, with commands to open, delete and recalculate. RefreshGurnal puts the period
 * into the journal query and reopens it; each scroll of the journal then runs afterScroll, which
 * updates the record count and calls ViewRash to query the consumption by the current row's date
 * and number. Those two fields identify a sketch throughout. Both queries are opened through their
 * order objects, so the sorting chosen in a grid goes into its statement.
 */
#include "app/ViewZakaz.h"

#include "app/ChildEhBrows.h"
#include "app/JournalDateEdit.h"
#include "app/Main.h"
#include "app/SketchRecalc.h"
#include "app/SketchRows.h"
#include "app/dmApp.h"
#include "editor/DrawDedar.h"
#include "lib/grid/GridHelpers.h"
#include "lib/grid/KeeperSections.h"
#include "lib/grid/TOrderSQLDataSet.h"
#include "lib/grid/TSaveDBGridEh.h"
#include "model/db/TdmDedar.h"
#include "platform/base/Abort.h"
#include "platform/base/DialogService.h"
#include "platform/grid/DBGridEh.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The sketches of [DateOt, DateDo), or all of them ('Y'), with their orders' numbers.
const QString kJournalSql = QStringLiteral(
    "SELECT Z.DOCDATE, Z.DOCN, Z.SYSTID, GZ.NZAKAZ, GZ.NZAKNEOF, Z.ESKIZN, Z.USERNAME, Z.DATECREATE, Z.TYPEMODEL "
    "FROM Zakaz Z LEFT JOIN GROUPZAKAZ GZ ON GZ.GROUPZAKID=Z.GROUPZAKID "
    "WHERE ((Z.DOCDATE>=:DateOt) AND(Z.DOCDATE<:DateDo)) OR('Y'=:ALLREC)");
// Adds up the consumption rows of one sketch that agree in every grouped column: two rows alike in
// type, size, colour and the rest, with KOL 2 and 3, show as one with 5. Rows whose system isn't
// found in SYST stay with an empty name, while rows whose element type is missing from TYPEELEM
// drop out of the inner join. A column added to the list without a sum must be added to GROUP BY
// too.
const QString kRashSql = QStringLiteral(
    "SELECT R.SYSTID, S.SYSTNAME, R.TYPEELEMID, TE.NAMETYPEELEM, R.RAZMER, R.EDIZM, R.TOLST, R.COLORNAME, R.POWER, "
    "SUM(R.KOL) KOL, SUM(R.CENA) CENA FROM RASHOD R INNER JOIN TYPEELEM TE ON R.TYPEELEMID=TE.TYPEELEMID "
    "LEFT JOIN SYST S ON R.SYSTID=S.SYSTID WHERE (R.DOCDATE=:DOCDATE) AND(R.DOCN=:DOCN) "
    "GROUP BY R.SYSTID, S.SYSTNAME, R.TYPEELEMID, TE.NAMETYPEELEM, R.RAZMER, R.EDIZM, R.TOLST, R.COLORNAME, R.POWER");
// The journal grid's names as the statement spells them.
const QStringList kJournalNames = {
    QStringLiteral("DOCDATE=Z.DOCDATE"),   QStringLiteral("DOCN=Z.DOCN"),         QStringLiteral("NZAKAZ=GZ.NZAKAZ"),
    QStringLiteral("SYSTNAME=S.SYSTNAME"), QStringLiteral("NZAKNEOF=GZ.NZAKNEOF"), QStringLiteral("ESKIZN=Z.ESKIZN"),
    QStringLiteral("USERNAME=Z.USERNAME"), QStringLiteral("DATECREATE=Z.DATECREATE"),
    QStringLiteral("TYPEMODEL=Z.TYPEMODEL")};

struct ColumnDef {
    const char* field;
    const char* title;
    int share = 0;  // of the fitted width; 0 for the grid's default
};
// The numbers are short (the first also carries the sort marker); the sketch's date and the
// creation date carry their time of day.
const ColumnDef kJournalColumns[] = {
    {"DOCN", "Номер|Эскиз", 60},        {"NZAKAZ", "Номер|№ заказа", 50},  {"ESKIZN", "Номер|Эск", 40},
    {"NZAKNEOF", "Номер|Неоф. №", 50},  {"DOCDATE", "Дата|Эскиз", 115},    {"IZGDATE", "Дата|Изготовл", 75},
    {"MONTAGDATE", "Дата|Монтаж", 75},  {"SYSTID", "Система", 55},         {"USERNAME", "Документ|Автор", 70},
    {"DATECREATE", "Документ|Дата создания", 115}, {"TYPEMODEL", "Тип", 40}};
// Columns of fields the statement does not give: they stay empty and cannot be sorted.
const char* const kEmptyColumns[] = {"IZGDATE", "MONTAGDATE"};
const ColumnDef kRashColumns[] = {
    {"NAMETYPEELEM", "Название"}, {"SYSTNAME", "Система"}, {"RAZMER", "Размер"},   {"EDIZM", "Ед. изм."},
    {"TOLST", "Толщина"},         {"COLORNAME", "Цвет"},    {"POWER", "Мощность"}, {"KOL", "Количество"},
    {"CENA", "Цена"}};

// Where the consumption grid's height is kept.
const QString kRashHeightKey = QStringLiteral("deBrows.Height");

// The titles hold Cyrillic text and need decoding as UTF-8; the field names are plain ASCII and go
// through QLatin1String.
QString Text(const char* s) { return QString::fromUtf8(s); }

// Makes a read-only grid over a data set that the grid does not own. The grid is created without a
// parent and belongs to the splitter once buildControls adds it there.
DBGridEh* MakeGrid(const char* name, DataSet& rows, const ColumnDef* columns, size_t count) {
    auto* grid = new DBGridEh;
    grid->setObjectName(QLatin1String(name));
    TfmChildEhBrows::ApplyStandardGridSettings(*grid);
    grid->SetDataSet(&rows);
    for (size_t i = 0; i < count; ++i) {
        GridColumn& column = grid->AddColumn(QLatin1String(columns[i].field), Text(columns[i].title));
        // A share of 0 leaves the column at the grid's own width, as for the whole consumption
        // grid.
        if (columns[i].share > 0) column.SetWidth(columns[i].share);
    }
    grid->SetReadOnly(true);
    if (TdmApps* apps = dmApps()) apps->AttachGridPopup(grid);
    return grid;
}

}  // namespace

// Only sketches of type "2D" or with a blank type are opened here; for another type the call
// returns without a message. The type is trimmed first, so a value padded with blanks still
// matches.
void OpenEskiz(int docN, const QDateTime& docDate, const QString& typeModel) {
    const QString type = typeModel.trimmed();
    if (type != u"2D" && !type.isEmpty()) return;
    TMDIChildBase::Create<TfmDrawDedar>(MainForm())->SelDedarProj(false, docN, docDate);
}

TfmViewZakaz::TfmViewZakaz(QWidget* owner)
    : TMDIChild(owner), iqZakaz(DedarMainConnection(), QStringLiteral("iqZakaz")),
      iqRashS(DedarMainConnection(), QStringLiteral("iqRashS")) {
    setWindowTitle(QStringLiteral("Полный журнал"));
    resize(860, 540);
    ErrorDB->SQLConnect = DedarMainConnection();
    dmDedar();
    // The steps come from a replaceable function, called anew for each recalculation, so another
    // set can be put in without changing recalc.
    MakeRecalcSteps = [] { return MakeEditorRecalcSteps(MainForm()); };
    defineDataSets();
    buildControls();
}

// The data sets are members and are destroyed before the base class deletes the child grids.
// Detaching them here keeps the grids from holding pointers to data sets that no longer exist.
TfmViewZakaz::~TfmViewZakaz() {
    dgeGurnal->SetDataSet(nullptr);
    deBrows->SetDataSet(nullptr);
}

void TfmViewZakaz::defineDataSets() {
    iqZakaz.SetCommandText(kJournalSql);
    iqZakaz.KeyFields = {QStringLiteral("DOCDATE"), QStringLiteral("DOCN")};
    // Moving in the journal is what drives the consumption grid; no other connection ties the two.
    iqZakaz.AfterScroll = [this](DataSet&) { afterScroll(); };
    iqRashS.SetCommandText(kRashSql);
}

void TfmViewZakaz::buildControls() {
    dgeGurnal = MakeGrid("dgeGurnal", iqZakaz, kJournalColumns, std::size(kJournalColumns));
    dgeGurnal->SetIncSearch(true);
    dgeGurnal->SetFilterRowVisible(true);
    dgeGurnal->SetSortMarker(0, smDownEh, 1);
    for (const char* f : kEmptyColumns) dgeGurnal->Column(FindColumnIndexByFieldName(QLatin1String(f), *dgeGurnal)).SetTitleButton(false);
    dgeGurnal->SetFooterRowCount(1);
    dgeGurnal->Column(FindColumnIndexByFieldName(QStringLiteral("SYSTID"), *dgeGurnal)).SetFooter({FooterValueType::Count});
    connect(dgeGurnal, &QAbstractItemView::doubleClicked, this, [this] { GuardEvent([this] { bbOpenDocClick(); }); });

    deBrows = MakeGrid("deBrows", iqRashS, kRashColumns, std::size(kRashColumns));
    deBrows->SetSortMarker(0, smDownEh, 1);
    deBrows->SetFooterRowCount(1);
    for (const char* f : {"KOL", "CENA"})
        deBrows->Column(FindColumnIndexByFieldName(QLatin1String(f), *deBrows)).SetFooter({FooterValueType::Sum});
    deBrows->setMinimumHeight(kMinRashHeight);
    // Starts hidden to match the unchecked "Расход"; ViewRash sets the visibility from then on.
    deBrows->hide();

    ordZakaz = new TOrderSQLDataSet(this);
    ordZakaz->setObjectName(QStringLiteral("ordZakaz"));
    ordZakaz->FieldNames = kJournalNames;
    // The order objects and the layout keepers work on grids that already have their columns, so
    // they are attached after MakeGrid.
    ordZakaz->SetDBGridEh(dgeGurnal);
    ordRashS = new TOrderSQLDataSet(this);
    ordRashS->setObjectName(QStringLiteral("ordRashS"));
    ordRashS->SetDBGridEh(deBrows);
    svZakaz = new TSaveDBGridEh(this);
    svZakaz->setObjectName(QStringLiteral("svZakaz"));
    svZakaz->SetDBGridEh(dgeGurnal);
    svRashS = new TSaveDBGridEh(this);
    svRashS->setObjectName(QStringLiteral("svRashS"));
    svRashS->SetDBGridEh(deBrows);

    spRash = new QSplitter(Qt::Vertical);
    spRash->addWidget(dgeGurnal);
    spRash->addWidget(deBrows);
    spRash->setStretchFactor(0, 1);
    // Neither grid can be dragged to nothing, so a visible consumption grid keeps at least its
    // minimum height.
    spRash->setChildrenCollapsible(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildTopPanel());
    layout->addWidget(spRash, 1);
    layout->addWidget(buildBottomPanel());
}

QWidget* TfmViewZakaz::buildTopPanel() {
    auto* panel = new QWidget;
    auto* row = new QHBoxLayout(panel);
    deOt = MakeJournalDateEdit(panel, "deOt");
    deDo = MakeJournalDateEdit(panel, "deDo");
    sbRefresh = new QToolButton(panel);
    sbRefresh->setText(QStringLiteral("Обновить"));
    cbAll = new QCheckBox(QStringLiteral("Все"), panel);
    cbYear = new QCheckBox(QStringLiteral("Год"), panel);
    cbRash = new QCheckBox(QStringLiteral("Расход"), panel);
    row->addWidget(new QLabel(QStringLiteral("С"), panel));
    row->addWidget(deOt);
    row->addWidget(new QLabel(QStringLiteral("По"), panel));
    row->addWidget(deDo);
    for (QWidget* w : std::initializer_list<QWidget*>{sbRefresh, cbAll, cbYear, cbRash}) row->addWidget(w);
    row->addStretch();
    // One handler serves the button, both period switches and both dates. It hangs on clicked and
    // editingFinished, which Qt emits for the user's actions and not for setChecked or setDate, so
    // setting these controls from code runs no query.
    auto refresh = [this] { GuardEvent([this] { RefreshGurnal(); }); };
    connect(sbRefresh, &QToolButton::clicked, this, refresh);
    connect(cbAll, &QCheckBox::clicked, this, refresh);
    connect(cbYear, &QCheckBox::clicked, this, refresh);
    connect(deOt, &QDateEdit::editingFinished, this, refresh);
    connect(deDo, &QDateEdit::editingFinished, this, refresh);
    connect(cbRash, &QCheckBox::clicked, this, [this] { GuardEvent([this] { ViewRash(); }); });
    return panel;
}

QWidget* TfmViewZakaz::buildBottomPanel() {
    auto* panel = new QWidget;
    auto* row = new QHBoxLayout(panel);
    lbColZakaz = new QLabel(QStringLiteral("Записей:"), panel);
    sbRecalcAll = new QToolButton(panel);
    sbRecalcAll->setText(QStringLiteral("Пересчитать все"));
    sbRecalcAll->setToolTip(QStringLiteral("Ведёт пересчёт\nрасхода материалов\nза выбранный период"));
    sbRecalc = new QToolButton(panel);
    sbRecalc->setText(QStringLiteral("Пересчитать"));
    sbRecalc->setToolTip(QStringLiteral("Ведёт пересчёт\nрасхода материалов\nвыбранного заказа"));
    bbDelZak = new QPushButton(QStringLiteral("Удалить эскиз"), panel);
    acOpenDoc = new QAction(QStringLiteral("Открыть"), this);
    acOpenDoc->setToolTip(QStringLiteral("Открыть документ"));
    acOpenDoc->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    addAction(acOpenDoc);
    bbOpenDoc = new QPushButton(acOpenDoc->text(), panel);
    bbOpenDoc->setToolTip(acOpenDoc->toolTip());
    row->addWidget(lbColZakaz);
    row->addStretch();
    for (QWidget* w : std::initializer_list<QWidget*>{sbRecalcAll, sbRecalc, bbDelZak, bbOpenDoc}) row->addWidget(w);
    connect(acOpenDoc, &QAction::triggered, this, [this] { GuardEvent([this] { bbOpenDocClick(); }); });
    // The button triggers the action instead of calling the handler, so the button and the
    // shortcuts share one path and a disabled action stops both.
    connect(bbOpenDoc, &QPushButton::clicked, acOpenDoc, &QAction::trigger);
    connect(bbDelZak, &QPushButton::clicked, this, [this] { GuardEvent([this] { bbDelZakClick(); }); });
    connect(sbRecalcAll, &QToolButton::clicked, this, [this] { GuardEvent([this] { sbRecalcRashClick(); }); });
    connect(sbRecalc, &QToolButton::clicked, this, [this] { GuardEvent([this] { sbRecalcClick(); }); });
    return panel;
}

// The grid layouts are restored before the first query. Setting the dates to today doesn't refresh
// by itself, so the closing call is the one that loads the journal.
void TfmViewZakaz::OpenData() {
    TMDIChild::OpenData();
    svZakaz->RestoreGrid();
    svRashS->RestoreGrid();
    const QDate today = QDate::currentDate();
    deOt->setDate(today);
    deDo->setDate(today);
    RefreshGurnal();
}

void TfmViewZakaz::FormShow() {
    TMDIChild::FormShow();
    GuardEvent([this] {
        TIni_SaveLoad_DB& store = OpenKeeperSection(TIniType::DataBaseType, KeeperDatabaseName(QString()),
                                                    OwnerSectionPrefix(this) + QStringLiteral(".Form"));
        store.LoadValues();
        // A height that was never saved reads as empty text and converts to 0. A stored height
        // below the minimum is ignored and the splitter keeps its own division.
        const int height = store.ReadValue(kRashHeightKey, QString()).toInt();
        // The journal gets what remains: with a splitter 500 high and a stored height of 180 the
        // sizes are 320 and 180. The maximum keeps the journal's share from going under the
        // minimum, or negative, when the window is now smaller than the stored height.
        if (height >= kMinRashHeight) spRash->setSizes({std::max(spRash->height() - height, kMinRashHeight), height});
    });
    dgeGurnal->setFocus();
}

// Saves the layouts and the height while the grids still exist, before the base class closes the
// window. The section and key must stay the same as in FormShow, which reads them back.
void TfmViewZakaz::FormClose() {
    svZakaz->AutoSaveGrid();
    svRashS->AutoSaveGrid();
    GuardEvent([this] {
        TIni_SaveLoad_DB& store = OpenKeeperSection(TIniType::DataBaseType, KeeperDatabaseName(QString()),
                                                    OwnerSectionPrefix(this) + QStringLiteral(".Form"));
        store.LoadValues();
        store.WriteValue(kRashHeightKey, QString::number(deBrows->height()));
        store.SaveValues();
    });
    TMDIChild::FormClose();
}

// ---- the journal

QDate TfmViewZakaz::PeriodFrom() const {
    // With "Год" set and the dates 10.03.2023 and 05.02.2024, the period starts on 01.01.2023 and
    // PeriodTo gives 01.01.2025, so both years are covered in full.
    return cbYear->isChecked() ? QDate(deOt->date().year(), 1, 1) : deOt->date();
}

// The returned day is exclusive, to fit the query's "less than". For "По" 05.03 it is 06.03 at
// midnight, so a sketch dated 05.03 18:40 is still included.
QDate TfmViewZakaz::PeriodTo() const {
    // "Год" runs from the year of "С" to the end of the year of "По"; the last day counts whole.
    return cbYear->isChecked() ? QDate(deDo->date().year() + 1, 1, 1) : deDo->date().addDays(1);
}

// Reopens the journal for the chosen period and tries to stay on the same sketch. Its key and row
// number are taken before Close, since afterwards there is no row to read. On the first load
// nothing is remembered, and the position stays where opening leaves it.
void TfmViewZakaz::RefreshGurnal() {
    QVariantList current;
    int row = -1;
    if (iqZakaz.Active() && !iqZakaz.IsEmpty()) {
        current = {iqZakaz.FieldByName(QStringLiteral("DOCDATE")).Value(), iqZakaz.FieldByName(QStringLiteral("DOCN")).Value()};
        row = iqZakaz.RecNo();
    }
    iqZakaz.Close();
    // An invalid time next to a valid date becomes midnight in QDateTime, so both bounds fall on
    // the start of a day.
    iqZakaz.ParamByName(QStringLiteral("DateOt")).SetValue(QDateTime(PeriodFrom(), QTime()));
    iqZakaz.ParamByName(QStringLiteral("DateDo")).SetValue(QDateTime(PeriodTo(), QTime()));
    iqZakaz.ParamByName(QStringLiteral("ALLREC")).SetValue(cbAll->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
    // Comes after the parameters, since it runs the query with them; no separate Open follows.
    ordZakaz->ApplyOrder();
    if (current.isEmpty()) return;
    if (!iqZakaz.Locate(QStringLiteral("DOCDATE;DOCN"), current, {.caseInsensitive = true}) && !iqZakaz.IsEmpty()) {
        // The sketch is gone: the row that took its place, or the last one.
        while (iqZakaz.CanFetchMore() && iqZakaz.RecordCount() <= row) iqZakaz.FetchMore();
        // Row numbers count from 0. If row 5 of 8 was deleted, 7 remain and min(5, 6) lands on the
        // row that moved up; if it was row 7, min(7, 6) gives the last one. Rows arrive in
        // portions, so the loop above first fetches until that row is loaded or none are left.
        iqZakaz.SetRecNo(std::min(row, iqZakaz.RecordCount() - 1));
    }
}

// The count covers the rows fetched so far, so it can grow as further portions are read.
void TfmViewZakaz::afterScroll() {
    lbColZakaz->setText(QStringLiteral("Кол. записей: %1").arg(iqZakaz.RecordCount()));
    ViewRash();
}

// Reads the consumption of the current sketch. While the grid is hidden the query stays closed, so
// moving through the journal costs no extra statement per row.
void TfmViewZakaz::ViewRash() {
    const bool shown = cbRash->isChecked();
    deBrows->setVisible(shown);
    if (!shown) {
        iqRashS.Close();
        return;
    }
    iqRashS.Close();
    const bool any = iqZakaz.Active() && !iqZakaz.IsEmpty();
    // With no current sketch both parameters are null. An SQL comparison with null matches
    // nothing, so the grid comes up empty and doesn't keep the rows of the previous sketch.
    iqRashS.ParamByName(QStringLiteral("DOCDATE")).SetValue(any ? iqZakaz.FieldByName(QStringLiteral("DOCDATE")).Value() : QVariant());
    iqRashS.ParamByName(QStringLiteral("DOCN")).SetValue(any ? iqZakaz.FieldByName(QStringLiteral("DOCN")).Value() : QVariant());
    ordRashS->ApplyOrder();
}

// ---- commands

void TfmViewZakaz::bbOpenDocClick() {
    if (!iqZakaz.Active() || iqZakaz.IsEmpty()) return;
    OpenEskiz(iqZakaz.FieldByName(QStringLiteral("DOCN")).AsInteger(), iqZakaz.FieldByName(QStringLiteral("DOCDATE")).AsDateTime(),
              iqZakaz.FieldByName(QStringLiteral("TYPEMODEL")).AsString());
}

// The emptiness test comes before the question, so an empty journal asks nothing. The inner guard
// covers the deletion alone, and the refresh stands outside it. The refresh runs after a "no" as
// well; after a deletion it moves to the neighbouring row.
void TfmViewZakaz::bbDelZakClick() {
    if (iqZakaz.Active() && !iqZakaz.IsEmpty() &&
        AskYesNo(QStringLiteral("Удалить документ?"), QStringLiteral("Удаление"), DialogIcon::Warning)) {
        GuardEvent([this] {
            DeleteSketchRows(*iqZakaz.Connection(), iqZakaz.FieldByName(QStringLiteral("DOCDATE")).AsDateTime(),
                             iqZakaz.FieldByName(QStringLiteral("DOCN")).AsInteger());
        });
    }
    RefreshGurnal();
}

// Returns what recalc reports, or 0 when the user declines; the same holds for sbRecalcClick.
int TfmViewZakaz::sbRecalcRashClick() {
    if (!AskYesNo(QStringLiteral("Пересчитать все заказы? (Это может занять много времени)"),
                  QStringLiteral("Пересчёт всех заказов"), DialogIcon::Warning))
        return 0;
    return recalc(true);
}

int TfmViewZakaz::sbRecalcClick() {
    if (!AskYesNo(QStringLiteral("Пересчитать заказ?"), QStringLiteral("Пересчёт заказа"), DialogIcon::Warning)) return 0;
    return recalc(false);
}

// Recalculates the journal's sketches, or only the current one, and returns the result of the run.
// The steps object must outlive the run, which holds a reference to it, so it is declared first.
int TfmViewZakaz::recalc(bool all) {
    if (!iqZakaz.Active() || iqZakaz.IsEmpty()) return 0;
    std::unique_ptr<TSketchRecalcSteps> steps = MakeRecalcSteps();
    TSketchRecalcRun run(iqZakaz, *steps);
    run.Pause = RecalcPause;
    TfmRecalcProgress progress(this);
    // The progress window lives on the stack; the member points to it only for the duration of the
    // run and is reset before the window is destroyed.
    fmProgress = &progress;
    progress.show();
    run.OnProgress = [&progress](int done, int total, const QString& sketch) { progress.ShowProgress(done, total, sketch); };
    // The run learns of a cancel by asking this function, so the window only has to remember that
    // it was pressed.
    run.Cancelled = [&progress] { return progress.Cancelled(); };
    const int done = all ? run.RunAll() : run.RunCurrent();
    fmProgress = nullptr;
    // Recalculating may have changed the consumption rows, so the lower grid is read again; the
    // journal itself is not reopened.
    ViewRash();
    return done;
}
