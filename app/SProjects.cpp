/*
 * Shows two tables of the security database one above the other and lets the user edit both:
 * moving through the upper dataset closes the lower one and reads it again for the current
 * SPROJECTID. The constructor sets up datasets, grids and handlers without opening anything;
 * OpenData does that, and from then on AfterScroll leads to RefreshFiles. Both path columns share
 * ChoosePath, which gets its file name through the replaceable function behind AskFile. Closing
 * the window first settles pending edits, lower dataset before upper.
 */
#include "app/SProjects.h"

#include "app/dmApp.h"
#include "app/dmSecur.h"
#include "lib/db/DataSetHelpers.h"
#include "lib/grid/TOrderSQLDataSet.h"
#include "lib/grid/TSaveDBGridEh.h"
#include "platform/base/Abort.h"
#include "platform/data/NewId.h"
#include "platform/grid/GridColumn.h"

#include <QCloseEvent>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 460;
const QString kProject = QStringLiteral("SPROJECTID");
const QString kFilter = QStringLiteral("База данных InterBase|*.gdb|Все файлы|*.*");

// Runs in the constructor's initialiser list, so without a security module the exception leaves
// before the window exists. ConnectSecurity is called before the connection's address is handed to
// the datasets.
SqlConnection* securityConnection() {
    TdmSecurity* security = dmSecurity();
    if (!security) throw std::runtime_error("Модуль безопасности не создан: сначала войдите в программу.");
    security->ConnectSecurity();
    return &security->cnSecurity;
}

}  // namespace

// The function object is a static local returned by reference, so an assignment through the result
// replaces the dialog for every window of this class until it is assigned again.
TAskFileName& TfmSProjects::AskFile() {
    static TAskFileName ask = [](bool save, const QString& filter, const QString& name) {
        return AskFileName(nullptr, save, filter, name);
    };
    return ask;
}

// iqFldSProj takes its connection from iqSProjects, so iqSProjects must stay declared first in the
// class: members are initialised in declaration order, whatever the order written here.
TfmSProjects::TfmSProjects(QWidget* owner)
    : TfmChildEhBrows(owner), iqSProjects(securityConnection(), QStringLiteral("iqSProjects")),
      iqFldSProj(iqSProjects.Connection(), QStringLiteral("iqFldSProj")) {
    setObjectName(QStringLiteral("fmSProjects"));
    setWindowTitle(QStringLiteral("Проекты"));
    ErrorDB->SQLConnect = iqSProjects.Connection();

    iqSProjects.SetCommandText(QStringLiteral("select * from SPROJECTS"));
    iqSProjects.TableName = QStringLiteral("SPROJECTS");
    iqSProjects.KeyFields = {kProject};
    iqSProjects.UpdatableFields = {QStringLiteral("SPROJECTNAME"), QStringLiteral("SPROJECTDEFNAME")};
    iqSProjects.NewIdField = kProject;
    BindDataSetHandlers(iqSProjects);
    iqSProjects.OnNewRecord = [this](DataSet& d) {
        d.FieldByName(kProject).SetAsLargeInt(MaxPlusOne(*iqSProjects.Connection(), QStringLiteral("SPROJECTS"), kProject));
    };
    // RefreshFiles uses ordFldSProj, which is created further down. That is sound as long as
    // iqSProjects stays closed during construction, because RefreshFiles returns early for an
    // inactive dataset.
    iqSProjects.AfterScroll = [this](DataSet&) { RefreshFiles(); };

    iqFldSProj.SetCommandText(QStringLiteral("select * from FLDSPROJ where SPROJECTID=:SPROJECTID"));
    iqFldSProj.TableName = QStringLiteral("FLDSPROJ");
    iqFldSProj.KeyFields = {QStringLiteral("FLDPROJID")};
    iqFldSProj.UpdatableFields = {kProject, QStringLiteral("FLDPROJNAME")};
    iqFldSProj.NewIdField = QStringLiteral("FLDPROJID");
    BindDataSetHandlers(iqFldSProj);
    // A new file row gets its own number and the number of the project current in the upper grid.
    // With project 3 current, the row carries SPROJECTID 3, the same value RefreshFiles gives the
    // query, so the row is found again on the next read.
    iqFldSProj.OnNewRecord = [this](DataSet& d) {
        d.FieldByName(QStringLiteral("FLDPROJID"))
            .SetAsLargeInt(MaxPlusOne(*iqFldSProj.Connection(), QStringLiteral("FLDSPROJ"), QStringLiteral("FLDPROJID")));
        d.FieldByName(kProject).SetValue(iqSProjects.FieldByName(kProject).Value());
    };

    deBrows->SetDataSet(&iqSProjects);
    deBrows->AddColumn(kProject, QStringLiteral("ID")).SetVisible(false);
    deBrows->AddColumn(QStringLiteral("SPROJECTNAME"), QStringLiteral("Название проекта"));
    GridColumn& reference = deBrows->AddColumn(QStringLiteral("SPROJECTDEFNAME"), QStringLiteral("Путь к базе данных-эталону"));
    reference.EditButtonHint = QStringLiteral("Указание пути \nк базе данных-эталону");
    reference.OnEditButtonClick = [this] {
        // The guard encloses the whole choice, since both the edit and the post inside ChoosePath
        // can fail.
        GuardEvent([this] { ChoosePath(iqSProjects, QStringLiteral("SPROJECTDEFNAME")); });
    };
    deBrows->SetSortMarker(1, smDownEh, 1);

    dgeFldSProj = new DBGridEh;
    dgeFldSProj->setObjectName(QStringLiteral("dgeFldSProj"));
    ApplyStandardGridSettings(*dgeFldSProj);
    if (TdmApps* apps = dmApps()) apps->AttachGridPopup(dgeFldSProj);
    dgeFldSProj->SetDataSet(&iqFldSProj);
    dgeFldSProj->AddColumn(QStringLiteral("FLDPROJID"), QStringLiteral("ID")).SetVisible(false);
    GridColumn& file = dgeFldSProj->AddColumn(QStringLiteral("FLDPROJNAME"), QStringLiteral("Путь к файлу проекта"));
    file.EditButtonHint = QStringLiteral("Указание путей\nк базам данных");
    file.OnEditButtonClick = [this] { GuardEvent([this] { ChoosePath(iqFldSProj, QStringLiteral("FLDPROJNAME")); }); };
    dgeFldSProj->SetSortMarker(1, smDownEh, 1);
    ordFldSProj = new TOrderSQLDataSet(this);
    ordFldSProj->setObjectName(QStringLiteral("ordFldSProj"));
    ordFldSProj->SetDBGridEh(dgeFldSProj);
    svFldSProj = new TSaveDBGridEh(this);
    svFldSProj->setObjectName(QStringLiteral("svFldSProj"));
    svFldSProj->SetDBGridEh(dgeFldSProj);

    auto* grids = new QSplitter(Qt::Vertical);
    // The base class must have laid the window out with a QVBoxLayout, as the cast result is used
    // unchecked. The base's grid is taken out of that layout and given to the splitter, which then
    // goes in at index 0 with stretch 1, above whatever else the base put there.
    auto* box = qobject_cast<QVBoxLayout*>(layout());
    box->removeWidget(deBrows);
    grids->addWidget(deBrows);
    grids->addWidget(dgeFldSProj);
    box->insertWidget(0, grids, 1);
    resize(kWidth, kHeight);
}

// The datasets are members and die before the base destructor deletes the child grids. Detaching
// the grids first keeps them from pointing at destroyed datasets in between.
TfmSProjects::~TfmSProjects() {
    dgeFldSProj->SetDataSet(nullptr);
    deBrows->SetDataSet(nullptr);
}

void TfmSProjects::OpenData() {
    TfmChildEhBrows::OpenData();
    svFldSProj->RestoreGrid();
    OrderSQLDataSet->ApplyOrder();
}

void TfmSProjects::RefreshFiles() {
    // Closing comes before the checks, so the lower grid is empty when there is no current
    // project. A project still being inserted also stops here, as it has no stored number to read
    // files by.
    iqFldSProj.Close();
    if (!iqSProjects.Active() || iqSProjects.IsEmpty() || iqSProjects.State() == DataSetState::Insert) return;
    iqFldSProj.ParamByName(kProject).SetValue(iqSProjects.FieldByName(kProject).Value());
    // The parameter must be set before this call: there is no separate Open, so applying the order
    // is what reads the rows.
    ordFldSProj->ApplyOrder();
}

void TfmSProjects::ChoosePath(TSQLClientDataSet& rows, const QString& field) {
    if (!rows.Active()) return;
    const QString chosen = AskFile()(false, kFilter, rows.FieldByName(field).AsString());
    if (chosen.isEmpty()) return;
    // Edit is called from the browse state alone; a row already in edit or insert keeps its state
    // and its other unsaved values, and the Post below stores them together with the path.
    if (rows.State() == DataSetState::Browse) rows.Edit();
    rows.FieldByName(field).SetAsString(chosen);
    rows.Post();
}

void TfmSProjects::closeEvent(QCloseEvent* event) {
    const bool posted = GuardEvent([this] {
        // A new row without its name or path is dropped, any other edit posted.
        if (iqFldSProj.Active()) PostOrCancelDataSet(iqFldSProj, iqFldSProj.FieldByName(QStringLiteral("FLDPROJNAME")));
        if (iqSProjects.Active()) PostOrCancelDataSet(iqSProjects, iqSProjects.FieldByName(QStringLiteral("SPROJECTNAME")));
    });
    const auto editing = [](const DataSet& d) { return d.State() == DataSetState::Edit || d.State() == DataSetState::Insert; };
    // The guard's result is not enough by itself: a dataset still in Edit or Insert also counts as
    // not posted. The lower grid's saver is passed along because that grid is created by this
    // class.
    closeAfterPosting(event, posted && !editing(iqFldSProj) && !editing(iqSProjects), {svFldSProj});
}
