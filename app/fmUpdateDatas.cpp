/*
 * Keeps a list of table names with refresh switches in memory, edits it in a grid and exchanges it
 * with an XML file. mdTables is the one copy of the list: the grid works on it directly, while
 * Rows and SetRows convert it to and from plain structures for the file functions. Opening runs
 * from btOpenClick through OpenFile to SetRows, and saving from btSaveClick through SaveFile to
 * Rows. The fields are added before mdTables is opened, and the grid is attached after that.
 */
#include "app/fmUpdateDatas.h"

#include "app/ChildEhBrows.h"
#include "app/dmApp.h"
#include "lib/VMess.h"
#include "lib/grid/GridHelpers.h"
#include "platform/base/Abort.h"
#include "platform/grid/DBGridEh.h"
#include "platform/grid/GridColumn.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kFilter = QStringLiteral("XML-файл|*.xml|Все файлы|*.*");
const QString kSuffix = QStringLiteral("*.xml");

QPushButton* button(QWidget* parent, const QString& caption, const QString& hint) {
    auto* b = new QPushButton(caption, parent);
    b->setToolTip(hint);
    return b;
}

}  // namespace

TfmUpdate_Data::TfmUpdate_Data(QWidget* owner) : TMDIChild(owner) {
    setWindowTitle(QStringLiteral("Обновление данных"));
    mdTables.AddField(QStringLiteral("TableName"), FieldType::String, 255).SetDisplayLabel(QStringLiteral("Название таблицы"));
    mdTables.AddField(QStringLiteral("RefreshTable"), FieldType::Boolean).SetDisplayLabel(QStringLiteral("Обновлять"));
    // A row added in the grid starts switched on. SetRows assigns the switch itself, so a false
    // read from a file is kept.
    mdTables.OnNewRecord = [](DataSet& ds) { ds.FieldByName(QStringLiteral("RefreshTable")).SetValue(true); };
    mdTables.Open();

    lbNotice = new QLabel(QStringLiteral("Обновление данных через интернет будет занимать некоторое время.\n"
                                         "Обновляться будут цены, параметры элементов, информация о фирме и т.п.\n"
                                         "Для начала обновления нажмите кнопку \"Обновить данные\"."),
                          this);
    QFont bold = lbNotice->font();
    bold.setBold(true);
    lbNotice->setFont(bold);
    lbNotice->setAlignment(Qt::AlignCenter);
    lbNotice->setWordWrap(true);
    lbNotice->setVisible(false);

    grTables = new DBGridEh(this);
    TfmChildEhBrows::ApplyStandardGridSettings(*grTables);
    grTables->OnDrawColumnCell = [](DBGridEh& g, GridCellDraw& c) { DrawGridCurrentRow(g, c); };
    // The application module may be absent; the grid then works without the shared popup menu.
    if (TdmApps* apps = dmApps()) apps->AttachGridPopup(grTables);
    grTables->SetDataSet(&mdTables);
    grTables->AddColumn(QStringLiteral("TableName"), QStringLiteral("Название таблицы"));
    grTables->AddColumn(QStringLiteral("RefreshTable"), QStringLiteral("Обновлять")).SetCheckboxes(true);

    auto* address = new QHBoxLayout;
    address->addWidget(new QLabel(QStringLiteral("Адрес файла таблиц"), this));
    edAddress = new QLineEdit(this);
    address->addWidget(edAddress, 1);

    btGetList = button(this, QStringLiteral("Получить из интернет"), QStringLiteral("Получить список \nтаблиц из интернет"));
    btOpen = button(this, QStringLiteral("Открыть"), QStringLiteral("Открыть файл\nсо списком таблиц"));
    btSave = button(this, QStringLiteral("Сохранить"), QStringLiteral("Сохранить спискок таблиц\nв файл"));
    btUpdate = button(this, QStringLiteral("Обновить данные"), QString());
    // Nothing is fetched or refreshed over the internet by this program.
    for (QWidget* w : {static_cast<QWidget*>(btGetList), static_cast<QWidget*>(btUpdate), static_cast<QWidget*>(edAddress)}) {
        w->setEnabled(false);
        // Replaces the hints given by button() above, so the tooltip tells why the control is
        // disabled.
        w->setToolTip(QStringLiteral("Обновление через интернет в этой версии программы не выполняется"));
    }
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btGetList, btOpen, btSave}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(btUpdate);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbNotice);
    layout->addWidget(grTables, 1);
    layout->addLayout(address);
    layout->addLayout(buttons);
    resize(640, 460);

    // Both click handlers go through this member and take an empty name as a cancelled dialog.
    AskFile = [this](bool save, const QString& filter, const QString& name) {
        return AskFileName(this, save, filter, name, kSuffix);
    };
    connect(btOpen, &QPushButton::clicked, this, [this] { GuardEvent([this] { btOpenClick(); }); });
    connect(btSave, &QPushButton::clicked, this, [this] { GuardEvent([this] { btSaveClick(); }); });
}

// mdTables is a member and dies before the child widgets do, so the grid must be detached here or
// it would keep a pointer to a destroyed dataset.
TfmUpdate_Data::~TfmUpdate_Data() { grTables->SetDataSet(nullptr); }

void TfmUpdate_Data::showEvent(QShowEvent* event) {
    lbNotice->setVisible(true);
    TMDIChild::showEvent(event);
}

std::vector<TUpdatedTableRow> TfmUpdate_Data::Rows() {
    // A row still being edited has to be settled before the loop below moves the cursor, so that
    // its values are part of the result.
    mdTables.CheckBrowseMode();
    std::vector<TUpdatedTableRow> rows;
    // The loop uses the dataset's own cursor. The row number is kept to put the user back on the
    // same row afterwards, and a negative number means there is nothing to return to.
    const int current = mdTables.RecNo();
    mdTables.DisableControls();
    for (mdTables.First(); !mdTables.Eof(); mdTables.Next())
        rows.push_back({mdTables.FieldByName(QStringLiteral("TableName")).AsString(),
                        mdTables.FieldByName(QStringLiteral("RefreshTable")).AsBoolean()});
    if (current >= 0) mdTables.SetRecNo(current);
    mdTables.EnableControls();
    return rows;
}

// Replaces the whole list, without merging: rows present before are dropped, and an empty vector
// leaves an empty table. The controls are off during the refill so that the grid does not follow
// each step.
void TfmUpdate_Data::SetRows(const std::vector<TUpdatedTableRow>& rows) {
    mdTables.DisableControls();
    mdTables.EmptyDataSet();
    for (const TUpdatedTableRow& row : rows) {
        mdTables.Append();
        mdTables.FieldByName(QStringLiteral("TableName")).SetValue(row.TableName);
        mdTables.FieldByName(QStringLiteral("RefreshTable")).SetValue(row.RefreshTable);
        mdTables.Post();
    }
    mdTables.First();
    mdTables.EnableControls();
}

void TfmUpdate_Data::OpenFile(const QString& fileName) {
    XMLReadReport report;
    // The file is read completely before the table is touched, so an exception here leaves the
    // current list in place. Problems noted in the report are shown, but the rows that could be
    // read are still loaded.
    const auto rows = LoadUpdatedTables(fileName, &report);
    if (!report.clean()) ShowError(report.text());
    SetRows(rows);
}

void TfmUpdate_Data::SaveFile(const QString& fileName) {
    if (!mdTables.Active()) {
        ShowError(QStringLiteral("Список обновляемых таблиц не открыт, поэтому его не возможно сохранить!"));
        return;
    }
    SaveUpdatedTables(Rows(), fileName, QDateTime::currentDateTime());
}

void TfmUpdate_Data::btOpenClick() {
    const QString name = AskFile(false, kFilter, QString());
    if (!name.isEmpty()) OpenFile(name);
}

void TfmUpdate_Data::btSaveClick() {
    const QString name = AskFile(true, kFilter, QString());
    if (!name.isEmpty()) SaveFile(name);
}
