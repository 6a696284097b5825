/*
 * Adapts the general tree browser to the table of default reports, adding reference pickers, a
 * template designer and a row copy. kSpec names the tables and columns for the base class, and the
 * constructor sets up the list's updates, new-row values, grid columns and buttons. A picker
 * writes the chosen id and its name into the current row and leaves it unposted, while
 * EditTemplate posts the row itself. All these actions work on the one list data set, so each
 * first checks that it is open.
 */
#include "app/DefaultTreeReports.h"

#include "app/AdmModules.h"
#include "app/EditReports.h"
#include "app/Langs.h"
#include "app/SpravAction.h"
#include "app/TemplateDesign.h"
#include "app/dmMetaData.h"
#include "lib/grid/TOrderSQLDataSet.h"
#include "platform/data/NewId.h"
#include "platform/base/Abort.h"
#include "platform/grid/DBGridEh.h"
#include "platform/grid/GridColumn.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The left joins keep a row whose report, module or action is not set; its joined names then come
// back NULL. The branch column carries the DR alias because the statement joins several tables.
// The statement ends after the joins, with no condition or order of its own.
const TreeBrowsSpec kSpec{
    .treeTable = QStringLiteral("DefTree_Report"),
    .treeId = QStringLiteral("DefTreeReportID"),
    .treeParent = QStringLiteral("PrevDefTreeReport"),
    .treeName = QStringLiteral("NameDefTreeReport"),
    .parentProc = QStringLiteral("GETPARENTS_DEFREPORTSTREE"),
    .childProc = QStringLiteral("GETCHILDS_DEFREPORTSTREE"),
    .listTable = QStringLiteral("DEFAULTREPORTS"),
    .branchField = QStringLiteral("DEFTREEREPORTID"),
    .allParam = QStringLiteral("AllReports"),
    .nameField = QStringLiteral("NAMEDEFREPORT"),
    .keyField = QStringLiteral("DEFREPID"),
    .listHead = QStringLiteral("select DR.*, R.ReportName, R.REPORTDATA, M.ModuleName,\n"
                               " A.ActionName\n"
                               "from DEFAULTREPORTS DR\n"
                               "  left join Reports R\n"
                               "  on DR.ReportID=R.ReportID\n\n"
                               "  left join Modules M\n"
                               "  on DR.ModuleID=M.ModuleID\n\n"
                               "  left join ActionRep A\n"
                               "  on DR.ActionID=A.ActionID\n"),
    .branchColumn = QStringLiteral("DR.DEFTREEREPORTID"),
};

constexpr int kMinWidth = 596, kMinHeight = 234;
constexpr int kWidth = 1100, kHeight = 440;  // room for the titles of the nine columns
constexpr int kNarrowColumn = 44;            // a check box, a language code
constexpr int kNameColumn = 170;             // its title whole
// The shares of the fitted columns: the template's and the module's names are the long texts.
constexpr int kFileShare = 100, kReportShare = 150, kCommentShare = 110, kModuleShare = 150, kActionShare = 110;

// The QPointer turns null when the window is destroyed, so a closed and deleted window is not
// taken for an open one.
QPointer<TfmDefaultTree_Reports>& current() {
    static QPointer<TfmDefaultTree_Reports> window;
    return window;
}

// An integer reference of the row; `none` when it is empty.
int RefOf(DataSet& d, const char* field, int none) {
    // The caller chooses what stands for an empty reference: PickReport passes 0, PickModule and
    // PickAction pass -1.
    const Field& f = d.FieldByName(QLatin1String(field));
    return f.IsNull() ? none : f.AsInteger();
}

// Sets a reference and its name, or clears both for "none" (-1).
void SetRef(DataSet& d, const char* idField, const char* nameField, int id, const QString& name) {
    // The row is put into edit mode but not posted, so the user can still cancel the choice. The
    // id and the joined name change together; otherwise the grid would show the name of the former
    // reference until the list is read again.
    d.Edit();
    if (id == -1) {
        d.FieldByName(QLatin1String(idField)).Clear();
        d.FieldByName(QLatin1String(nameField)).Clear();
    } else {
        d.FieldByName(QLatin1String(idField)).SetAsInteger(id);
        d.FieldByName(QLatin1String(nameField)).SetAsString(name);
    }
}

}  // namespace

TfmDefaultTree_Reports* OpenDefaultTreeReports(QWidget* owner) { return TfmTreeBrows::OpenByWorkMode(owner, current()); }

TfmDefaultTree_Reports::TfmDefaultTree_Reports(QWidget* owner)
    : TfmTreeBrows(owner, &CreateDmMetaDatas(QCoreApplication::instance()).cnMetaData, kSpec, QStringLiteral("itDefReports")) {
    cbTree->setToolTip(kTreeOnScreenHint);
    setWindowTitle(QStringLiteral("Справочник отчётов, загружаемых по умолчанию"));
    setMinimumSize(kMinWidth, kMinHeight);
    resize(kWidth, kHeight);
    KeptPlacement = false;
    // Just columns of DEFAULTREPORTS itself may be listed here. REPORTNAME, REPORTDATA, MODULENAME
    // and ACTIONNAME come from the joined tables and cannot be written through this one.
    itDefReports.UpdatableFields = {QStringLiteral("DEFTREEREPORTID"), QStringLiteral("REPORTID"),
                                    QStringLiteral("COMMENTDEFREPORT"), QStringLiteral("DEFFILENAME"),
                                    QStringLiteral("NAMEDEFREPORT"),   QStringLiteral("MODULEID"),
                                    QStringLiteral("OLDREP"),          QStringLiteral("ACTIONID"),
                                    QStringLiteral("LANGID")};
    itDefReports.NewIdField = kSpec.keyField;  // read again just before the insert
    BindDataSetHandlers(itDefReports);
    itDefReports.OnNewRecord = [this](DataSet& d) {
        // This number is provisional: if the largest id is 41, the new row shows 42, but another
        // workstation may take 42 before this row is posted. That is why NewIdField is set above.
        d.FieldByName(kSpec.keyField).SetAsLargeInt(MaxPlusOne(*itDefReports.Connection(), kSpec.listTable, kSpec.keyField));
        // A new row goes into the folder selected in the tree at that moment.
        d.FieldByName(kSpec.branchField).SetAsInteger(SelectedBranch());
        // The check box column knows two values, "Y" and "N", so a new row starts with one of them
        // rather than NULL.
        d.FieldByName(QStringLiteral("OLDREP")).SetAsString(QStringLiteral("N"));
    };
    // The grid's columns as the joined statement names them, for sorting and filtering.
    OrderSQLDataSet->FieldNames = {
        QStringLiteral("DEFREPID=DR.DEFREPID"),       QStringLiteral("ACTIONID=DR.ACTIONID"),
        QStringLiteral("MODULEID=DR.MODULEID"),       QStringLiteral("DEFTREEREPORTID=DR.DEFTREEREPORTID"),
        QStringLiteral("REPORTID=DR.REPORTID"),       QStringLiteral("COMMENTDEFREPORT=DR.COMMENTDEFREPORT"),
        QStringLiteral("DEFFILENAME=DR.DEFFILENAME"), QStringLiteral("NAMEDEFREPORT=DR.NAMEDEFREPORT"),
        QStringLiteral("OLDREP=DR.OLDREP"),           QStringLiteral("LANGID=DR.LANGID"),
        QStringLiteral("REPORTNAME=R.REPORTNAME"),    QStringLiteral("REPORTDATA=R.REPORTDATA"),
        QStringLiteral("MODULENAME=M.MODULENAME"),    QStringLiteral("ACTIONNAME=A.ACTIONNAME")};

    pcPages->tabBar()->hide();
    deBrows->setObjectName(QStringLiteral("dgeDefReports"));
    deBrows->AddColumn(QStringLiteral("DEFREPID"), QStringLiteral("ID")).SetVisible(false);
    GridColumn& name = deBrows->AddColumn(QStringLiteral("NAMEDEFREPORT"), QStringLiteral("Название отчёта по умолч."));
    // Taken out of the automatic fitting so that the width set next holds; the widths of the
    // fitted columns act as shares instead.
    name.SetAutoFitColWidth(false);
    name.SetWidth(kNameColumn);
    deBrows->AddColumn(QStringLiteral("DEFFILENAME"), QStringLiteral("Название файла")).SetWidth(kFileShare);
    GridColumn& report = deBrows->AddColumn(QStringLiteral("REPORTNAME"), QStringLiteral("Название отчёта"));
    report.SetWidth(kReportShare);
    // The joined name is what the user sees, and its edit button is the way to change the hidden
    // REPORTID. The module and action columns work in the same way.
    report.OnEditButtonClick = [this] { GuardEvent([this] { PickReport(); }); };
    deBrows->AddColumn(QStringLiteral("COMMENTDEFREPORT"), QStringLiteral("Комментарий")).SetWidth(kCommentShare);
    deBrows->AddColumn(QStringLiteral("REPORTID"), QStringLiteral("ID отчёта")).SetVisible(false);
    GridColumn& module = deBrows->AddColumn(QStringLiteral("MODULENAME"), QStringLiteral("Название модуля"));
    module.SetWidth(kModuleShare);
    module.OnEditButtonClick = [this] { GuardEvent([this] { PickModule(); }); };
    GridColumn& old = deBrows->AddColumn(QStringLiteral("OLDREP"), QStringLiteral("Стар."));
    old.SetCheckboxes(true, QStringLiteral("Y"), QStringLiteral("N"));
    GridColumn& lang = deBrows->AddColumn(QStringLiteral("LANGID"), QStringLiteral("Яз"));
    lang.OnEditButtonClick = [this] { GuardEvent([this] { PickLanguage(); }); };
    // The check box and the language code need no more room in a wider window, so both keep a
    // fixed width.
    for (GridColumn* narrow : {&old, &lang}) {
        narrow->SetAutoFitColWidth(false);
        narrow->SetWidth(kNarrowColumn);
    }
    GridColumn& action = deBrows->AddColumn(QStringLiteral("ACTIONNAME"), QStringLiteral("Действие"));
    action.SetWidth(kActionShare);
    action.OnEditButtonClick = [this] { GuardEvent([this] { PickAction(); }); };

    sbEdit = new QToolButton;
    sbEdit->setText(QStringLiteral("Редактировать"));
    sbEdit->setToolTip(QStringLiteral("Редактирует очёт\r\nв базе-данных"));
    sbCopy = new QToolButton;
    sbCopy->setText(QStringLiteral("Копирование"));
    sbCopy->setToolTip(QStringLiteral("Копирование отчёта"));
    // The cast is unchecked and relies on the base class giving paFilter a horizontal box layout;
    // a change of layout there must be matched here.
    auto* panel = static_cast<QHBoxLayout*>(paFilter->layout());
    // Inserting at count() - 1 puts a button before the panel's last item. With five items sbEdit
    // goes to index 4; the count is then six, so sbCopy goes to index 5, right after it.
    panel->insertWidget(panel->count() - 1, sbEdit);
    panel->insertWidget(panel->count() - 1, sbCopy);
    connect(sbEdit, &QToolButton::clicked, this, [this] { GuardEvent([this] { EditTemplate(); }); });
    connect(sbCopy, &QToolButton::clicked, this, [this] { GuardEvent([this] { CopyDefReport(); }); });
}

void TfmDefaultTree_Reports::PickReport() {
    if (!itDefReports.Active()) return;
    auto* chooser = TMDIChildBase::CreateManiWin<TfmEditReports>(this, true);
    // info works both ways: it takes the row's present reference to the chooser and brings the
    // choice back. A result other than mrOk leaves the row untouched, without even entering edit
    // mode.
    TReportsInfo info{.ReportID = RefOf(itDefReports, "REPORTID", 0)};
    if (chooser->ChooseReport(info) != mrOk) return;
    SetRef(itDefReports, "REPORTID", "REPORTNAME", info.ReportID, info.ReportName);
}

void TfmDefaultTree_Reports::PickModule() {
    if (!itDefReports.Active()) return;
    auto* chooser = TMDIChildBase::CreateManiWin<TfmAdmModules>(this, true);
    // Here -1 means no module in both directions: an empty reference is passed as -1, and -1
    // coming back makes SetRef clear the id and the name.
    TModulesInfo info{.ModuleID = RefOf(itDefReports, "MODULEID", -1)};
    if (chooser->ChooseModule(info) != mrOk) return;
    SetRef(itDefReports, "MODULEID", "MODULENAME", info.ModuleID, info.ModuleName);
}

void TfmDefaultTree_Reports::PickAction() {
    if (!itDefReports.Active()) return;
    auto* chooser = TMDIChildBase::CreateManiWin<TfmSpravAction>(this, true);
    // As with modules, -1 stands for no action both on the way in and on the way out.
    TSpravActionID info{.ActionID = RefOf(itDefReports, "ACTIONID", -1)};
    if (chooser->ChooseAction(info) != mrOk) return;
    SetRef(itDefReports, "ACTIONID", "ACTIONNAME", info.ActionID, info.ActionName);
}

void TfmDefaultTree_Reports::PickLanguage() {
    if (!itDefReports.Active()) return;
    // This chooser is also given the list's own connection, which the other three pickers do not
    // pass.
    auto* chooser = TMDIChildBase::CreateManiWin<TfmLangs>(this, true, itDefReports.Connection());
    TLangsInfo info{.LangID = itDefReports.FieldByName(QStringLiteral("LANGID")).AsString()};
    if (chooser->ChooseLang(info) != mrOk) return;
    itDefReports.Edit();
    // No language is NULL (every language), never an empty code.
    Field& lang = itDefReports.FieldByName(QStringLiteral("LANGID"));
    // Spaces around the code are cut before it is stored, so a code of blanks alone also counts as
    // no language.
    if (info.LangID.trimmed().isEmpty())
        lang.Clear();
    else
        lang.SetAsString(info.LangID.trimmed());
}

void TfmDefaultTree_Reports::EditTemplate() {
    if (!MayChangeTemplates()) return;
    // PostPending stands last so that it runs just for an open list with a row. Pending edits have
    // to be settled first, because the file name, the report name and the reference are read from
    // the row below.
    if (!itDefReports.Active() || itDefReports.IsEmpty() || !PostPending()) return;
    const auto made = DesignTemplate(itDefReports.FieldByName(QStringLiteral("REPORTDATA")).Value().toByteArray(),
                                     itDefReports.FieldByName(QStringLiteral("DEFFILENAME")).AsString().trimmed(), this);
    // No result from the designer means there is nothing to store, and the row is not edited.
    if (!made) return;
    // This must come before the edit below, since it returns the id of the template row that
    // REPORTID is to point to. The present REPORTID goes in as a raw value because it may be NULL.
    const int reportId = StoreTemplateRow(*itDefReports.Connection(), itDefReports.FieldByName(QStringLiteral("REPORTID")).Value(),
                                          itDefReports.FieldByName(kSpec.nameField).AsString(), *made);
    itDefReports.Edit();
    itDefReports.FieldByName(QStringLiteral("REPORTID")).SetAsInteger(reportId);
    // REPORTDATA is not among the updatable fields, so this refreshes just the loaded row. Without
    // it the next EditTemplate would open the former template.
    itDefReports.FieldByName(QStringLiteral("REPORTDATA")).SetValue(*made);
    itDefReports.Post();
}

void TfmDefaultTree_Reports::CopyDefReport() {
    if (!itDefReports.Active() || itDefReports.IsEmpty() || !PostPending()) return;
    DataSet& d = itDefReports;
    // The values are gathered before Insert, because afterwards the data set stands on the new row
    // and the source can no longer be read through it. DEFREPID is left out on purpose of
    // uniqueness: the copy needs a key of its own.
    QVariantMap kept;
    for (const char* f : {"DEFTREEREPORTID", "REPORTID", "MODULEID", "ACTIONID", "COMMENTDEFREPORT", "DEFFILENAME",
                          "NAMEDEFREPORT", "REPORTNAME", "REPORTDATA", "MODULENAME", "OLDREP", "ACTIONNAME", "LANGID"})
        kept[QLatin1String(f)] = d.FieldByName(QLatin1String(f)).Value();
    // Insert runs OnNewRecord, which sets the new key, the selected folder and OLDREP. The loop
    // below then puts the source's folder and OLDREP over those, so a copy stays in the folder of
    // its source; a source without a folder leaves the selected one in place.
    d.Insert();
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
        const QVariant& v = it.value();
        const bool reference = it.key().endsWith(QLatin1String("ID"));
        // References only when set; a blank language stays none.
        if ((reference && (v.isNull() || v.toInt() == 0)) || (it.key() == QLatin1String("LANGID") && v.toString().trimmed().isEmpty()))
            continue;
        d.FieldByName(it.key()).SetValue(v);
    }
}
