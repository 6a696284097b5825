/*
 * Shows the report templates in a tree of folders, with a panel that designs, loads, saves and
 * copies them, and serves as the modal chooser of one template. The constructor sets up the base's
 * list as itReports, its handlers and its grid, then builds the panel. A command posts what is
 * pending before it goes on; a designed or loaded template is put into the row in edit state and
 * waits for a later post, while a copy is posted at once. Any change of the set refreshes the two
 * labels through a subscription that ends in the destructor.
 */
#include "app/EditReports.h"

#include "app/FocusHooks.h"
#include "app/TemplateDesign.h"
#include "app/dmMetaData.h"
#include "lib/UserProg.h"
#include "lib/VMess.h"
#include "lib/db/DataSetHelpers.h"
#include "platform/data/NewId.h"
#include "platform/base/Abort.h"
#include "platform/grid/DBGridEh.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The handlers below take the table, key and name field from here too, but also spell REPORTID and
// REPORTNAME out, so a renamed field must be changed in both places.
const TreeBrowsSpec kSpec{
    .treeTable = QStringLiteral("Tree_Report"),
    .treeId = QStringLiteral("TreeReportID"),
    .treeParent = QStringLiteral("PrevTreeReport"),
    .treeName = QStringLiteral("NameTreeReport"),
    .parentProc = QStringLiteral("GETPARENTS_REPORTSTREE"),
    .childProc = QStringLiteral("GETCHILDS_REPORTSTREE"),
    .listTable = QStringLiteral("REPORTS"),
    .branchField = QStringLiteral("TREEREPORTID"),
    .allParam = QStringLiteral("AllReports"),
    .nameField = QStringLiteral("REPORTNAME"),
    .keyField = QStringLiteral("REPORTID"),
};

constexpr int kMinWidth = 596, kMinHeight = 234;  // the panel's buttons and labels fit

const QString kData = QStringLiteral("REPORTDATA");

// The one slot for the window opened by the work mode. Being a QPointer, it turns null when that
// window is destroyed, so a closed window leaves no dangling pointer behind.
QPointer<TfmEditReports>& current() {
    static QPointer<TfmEditReports> window;
    return window;
}

// The button has no parent yet; it gets its owner when buildPanel puts it into the panel's layout.
QToolButton* Button(const QString& text, const QString& hint) {
    auto* b = new QToolButton;
    b->setText(text);
    b->setToolTip(hint);
    return b;
}

}  // namespace

TfmEditReports* OpenEditReports(QWidget* owner) { return TfmTreeBrows::OpenByWorkMode(owner, current()); }

TfmEditReports::TfmEditReports(QWidget* owner)
    : TfmTreeBrows(owner, &CreateDmMetaDatas(QApplication::instance()).cnMetaData, kSpec, QStringLiteral("itReports")) {
    cbTree->setToolTip(kTreeOnScreenHint);
    setWindowTitle(QStringLiteral("Справочник отчётов"));
    setMinimumSize(kMinWidth, kMinHeight);
    resize(760, 420);
    // Kept as a replaceable member so that askFile does not depend on a real dialog.
    AskFile = [this](bool save, const QString& filter, const QString& name) {
        return AskFileName(this, save, filter, name, QString::fromLatin1(kTemplateSuffix));
    };
    itReports.UpdatableFields = {QStringLiteral("REPORTNAME"),     kData,
                                 QStringLiteral("COMMENT"),        QStringLiteral("TREEREPORTID"),
                                 QStringLiteral("CREATEUSERNAME"), QStringLiteral("CREATEDATE"),
                                 QStringLiteral("UPDATEUSERNAME"), QStringLiteral("UPDATEDATE")};
    itReports.NewIdField = QStringLiteral("REPORTID");  // read again just before the insert
    BindDataSetHandlers(itReports);
    // Runs for each new row, the one CopyReport appends included; the copy then overwrites the
    // folder set here with its source's.
    itReports.OnNewRecord = [this](DataSet& d) {
        d.FieldByName(QStringLiteral("REPORTID")).SetAsLargeInt(MaxPlusOne(*itReports.Connection(), kSpec.listTable, kSpec.keyField));
        d.FieldByName(QStringLiteral("TREEREPORTID")).SetAsInteger(SelectedBranch());
    };
    // Who made the row and who changed it last, and when.
    itReports.BeforePost = [](DataSet& d) {
        // Read once, so that a new row's creation and update times are equal.
        const QDateTime now = QDateTime::currentDateTime();
        // Only an insert sets the creation pair; an edit must leave it as it was.
        if (d.State() == DataSetState::Insert) {
            d.FieldByName(QStringLiteral("CREATEDATE")).SetValue(now);
            d.FieldByName(QStringLiteral("CREATEUSERNAME")).SetAsString(UserProg.UserName);
        }
        d.FieldByName(QStringLiteral("UPDATEDATE")).SetValue(now);
        d.FieldByName(QStringLiteral("UPDATEUSERNAME")).SetAsString(UserProg.UserName);
    };
    // The labels that showCounts writes exist only after buildPanel, so nothing between here and
    // that call may change the set. The token is kept for the destructor.
    countsToken_ = itReports.Subscribe([this](const DataSetChange&) { showCounts(); });

    pcPages->tabBar()->hide();
    deBrows->setObjectName(QStringLiteral("dgeNameT"));
    deBrows->AddColumn(QStringLiteral("REPORTID"), QStringLiteral("ID"));
    deBrows->AddColumn(QStringLiteral("REPORTNAME"), QStringLiteral("Название отчёта"));
    deBrows->AddColumn(QStringLiteral("COMMENT"), QStringLiteral("Комментарий"));
    deBrows->AddColumn(QStringLiteral("CREATEUSERNAME"), QStringLiteral("Создано|Имя пользователя")).SetVisible(false);
    deBrows->AddColumn(QStringLiteral("CREATEDATE"), QStringLiteral("Создано|Дата")).SetVisible(false);
    deBrows->AddColumn(QStringLiteral("UPDATEUSERNAME"), QStringLiteral("Обновлено|Имя пользователя")).SetVisible(false);
    deBrows->AddColumn(QStringLiteral("UPDATEDATE"), QStringLiteral("Обновлено|Дата")).SetVisible(false);
    deBrows->SetFilterRowVisible(true);
    // Leaving the grid posts what was typed (a designed template included).
    OnFocusOut(deBrows, [this] {
        // When no widget has the focus the test fails as well, and the row is posted.
        if (!deBrows->isAncestorOf(QApplication::focusWidget())) PostPending();  // not to its cell editor
    });
    // Outside the chooser a double click designs the template.
    connect(deBrows, &QAbstractItemView::doubleClicked, this, [this] {
        if (paTool->isHidden()) GuardEvent([this] { EditTemplate(); });
    });
    buildPanel();
}

// itReports is the base's own list and outlives this part of the object, so without this a late
// change would call showCounts on a half-destroyed window.
TfmEditReports::~TfmEditReports() { itReports.Unsubscribe(countsToken_); }

void TfmEditReports::buildPanel() {
    sbLoad = Button(QStringLiteral("Загрузить"), QStringLiteral("Загружает отчёт\r\nиз файла"));
    sbEdit = Button(QStringLiteral("Редактировать"), QStringLiteral("Редактирует очёт\r\nв базе-данных"));
    sbSave = Button(QStringLiteral("Сохранить"), QStringLiteral("Сохраняет отчёт\r\nв файл"));
    sbCopy = Button(QStringLiteral("Копировать"), QStringLiteral("Копирование \r\nотчётов"));
    lbSize = new QLabel;
    lbCount = new QLabel;
    // The cast is unchecked: the base must keep a horizontal layout here with a stretch as its
    // last item, and a vertical one on tsList.
    auto* panel = static_cast<QHBoxLayout*>(paFilter->layout());
    // With three items already there the stretch is at 2, so the buttons take 2 to 5 and the
    // stretch moves to 6.
    int at = panel->count() - 1;  // before the stretch
    for (QWidget* w : std::initializer_list<QWidget*>{sbLoad, sbEdit, sbSave, sbCopy}) panel->insertWidget(at++, w);
    // The template's size and the number of rows on a line of their own, under the buttons.
    auto* counts = new QWidget;
    auto* line = new QHBoxLayout(counts);
    line->setContentsMargins(6, 0, 6, 2);
    line->addWidget(lbSize);
    line->addSpacing(24);
    line->addWidget(lbCount);
    line->addStretch();
    static_cast<QVBoxLayout*>(tsList->layout())->insertWidget(1, counts);
    connect(sbLoad, &QToolButton::clicked, this, [this] { GuardEvent([this] { LoadTemplate(); }); });
    connect(sbEdit, &QToolButton::clicked, this, [this] { GuardEvent([this] { EditTemplate(); }); });
    connect(sbSave, &QToolButton::clicked, this, [this] { GuardEvent([this] { SaveTemplate(); }); });
    connect(sbCopy, &QToolButton::clicked, this, [this] { GuardEvent([this] { CopyReport(); }); });
    // The labels need a first text, as the set may not change for a while.
    showCounts();
}

// A closed set shows zero for both labels; an empty one, or a row without a template, shows a size
// of zero. The size is the length of the field's bytes, so an unposted template counts as soon as
// it is set.
void TfmEditReports::showCounts() {
    const bool row = itReports.Active() && !itReports.IsEmpty();
    const qsizetype size = row ? itReports.FieldByName(kData).Value().toByteArray().size() : 0;
    lbSize->setText(QStringLiteral("Размер отчёта: %1 байт").arg(size));
    lbCount->setText(QStringLiteral("Количество отчётов: %1").arg(itReports.Active() ? itReports.RecordCount() : 0));
}

void TfmEditReports::EditTemplate() {
    if (!itReports.Active() || itReports.IsEmpty()) return;
    // The order matters: the permission is asked only after the earlier edits have been posted.
    if (!PostPending() || !MayChangeTemplates()) return;
    const auto made = DesignTemplate(itReports.FieldByName(kData).Value().toByteArray(),
                                     QString::fromLatin1(kTmpTemplateFile), this);
    // No result means the designer gave nothing back, and the row is not even put into edit state.
    if (!made) return;
    // Written with the row's next post (leaving the grid, another branch, closing).
    itReports.Edit();
    itReports.FieldByName(kData).SetValue(*made);
}

// Loading and saving share lastFile_, so a file just loaded is the name proposed for the next
// save. A cancelled dialog keeps the earlier name.
QString TfmEditReports::askFile(bool save) {
    if (lastFile_.isEmpty()) lastFile_ = StartTemplateFile();
    const QString chosen = AskFile(save, QString::fromUtf8(kTemplateFilter), lastFile_);
    if (!chosen.isEmpty()) lastFile_ = chosen;
    return chosen;
}

// Unlike EditTemplate it does not ask for a row first. The file's template goes through the
// designer, and what comes back stays unposted in the row.
void TfmEditReports::LoadTemplate() {
    if (!PostPending() || !MayChangeTemplates()) return;
    const QString path = askFile(false);
    if (path.isEmpty()) return;
    const auto made = DesignTemplateFile(path, this);
    if (!made) return;
    itReports.Edit();  // a new row when there is none
    itReports.FieldByName(kData).SetValue(*made);
}

void TfmEditReports::SaveTemplate() {
    // Posting first makes the file match the stored row. The permission to change templates is not
    // asked, since the row is only read.
    if (!PostPending() || !itReports.Active() || itReports.IsEmpty()) return;
    const QString path = askFile(true);
    if (path.isEmpty()) return;
    SaveTemplateFile(itReports.FieldByName(kData).Value().toByteArray(), path);
}

void TfmEditReports::CopyReport() {
    if (!itReports.Active() || itReports.IsEmpty() || !PostPending()) return;
    // The id and the who-and-when fields are left out: the new-record and before-post handlers
    // give the copy its own.
    const QStringList kept = {QStringLiteral("REPORTNAME"), kData, QStringLiteral("COMMENT"), QStringLiteral("TREEREPORTID")};
    QVariantList values;
    // Read before Append, which makes the new row the current one.
    for (const QString& f : kept) values << itReports.FieldByName(f).Value();
    itReports.Append();
    for (int i = 0; i < kept.size(); ++i) itReports.FieldByName(kept[i]).SetValue(values[i]);
    itReports.Post();
}

// Works on a copy, so a cancelled choice leaves the caller's info untouched. On mrOk only the id
// and name differ from what was passed in. choosing_ stays set, so the window remains a chooser.
int TfmEditReports::ChooseReport(TReportsInfo& info) {
    info_ = info;
    choosing_ = true;
    const int result = ShowChooser();
    if (result == mrOk) info = info_;
    return result;
}

void TfmEditReports::PositionOnStart() {
    // An id of 0 means that no template was chosen before, so there is nothing to look for and no
    // message.
    if (!choosing_ || info_.ReportID == 0) return;
    if (!PositionOn(info_.ReportID)) ShowError(kNotFound);
}

void TfmEditReports::acOkExecute() {
    if (!itReports.Active() || itReports.IsEmpty()) {
        ShowError(kNoRow);
        return;
    }
    // This may cancel a new row instead of posting it; if it was the only one the set is now
    // empty, hence the second check.
    PostOrCancelDataSet(itReports, itReports.FieldByName(kSpec.nameField));
    if (itReports.IsEmpty()) {
        ShowError(kNoRow);
        return;
    }
    // Taken after the post, so that the caller gets the id and name as the row finally holds them.
    info_.ReportID = itReports.FieldByName(QStringLiteral("REPORTID")).AsInteger();
    info_.ReportName = itReports.FieldByName(QStringLiteral("REPORTNAME")).AsString();
    SetModalResult(mrOk);
}
