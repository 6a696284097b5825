/*
 * Turns the captioned properties of two settings objects into text rows and shows them in two
 * read-only grids, one on each tab. On every FormShow, SettingRows walks an object's properties,
 * SettingText formats each value and Fill loads the rows into the data set behind the grid. The
 * constructor has to define the data sets' fields before the first Fill.
 */
#include "app/DedarSetsInfo.h"

#include "app/ChildEhBrows.h"
#include "lib/AppConsts.h"
#include "lib/Xbase.h"
#include "lib/grid/TSaveDBGridEh.h"
#include "model/FirmDedarSets.h"
#include "platform/base/Fixed.h"
#include "platform/grid/DBGridEh.h"

#include <QMetaProperty>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The window's fixed client area.
constexpr QSize kClientSize(667, 493);
// The width of the sheet's text fields.
constexpr int kNameSize = 150;
constexpr int kValueSize = 255;
// Floating-point settings are shown to this many decimals.
constexpr double kDecimalsScale = 10000.0;

// SettingRows leaves this property out unless its caller asks for the markup.
const QString kMarkup = QStringLiteral("KoefNacenk");

void AddSheetFields(DataSet& d) {
    d.AddField(QStringLiteral("LabelCaption"), FieldType::String, kNameSize);
    d.AddField(QStringLiteral("VariableName"), FieldType::String, kNameSize);
    d.AddField(QStringLiteral("VariableValue"), FieldType::String, kValueSize);
}

// The grid is made without a parent; the later addTab call gives it to the tab widget, which then
// owns it.
DBGridEh* NewSheetGrid(const QString& name, DataSet& d) {
    auto* grid = new DBGridEh;
    grid->setObjectName(name);
    TfmChildEhBrows::ApplyStandardGridSettings(*grid);
    grid->SetDataSet(&d);
    grid->SetReadOnly(true);
    grid->AddColumn(QStringLiteral("LabelCaption"), QStringLiteral("Название"));
    grid->AddColumn(QStringLiteral("VariableName"), QStringLiteral("Физическое название")).SetVisible(false);
    grid->AddColumn(QStringLiteral("VariableValue"), QStringLiteral("Значение"));
    return grid;
}

// Rows keep the order of the vector, and the cursor ends on the first one rather than on the last
// appended.
void Fill(DataSet& d, const std::vector<SettingRow>& rows) {
    d.Close();
    d.Open();
    for (const SettingRow& r : rows) {
        d.Append();
        d.FieldByName(QStringLiteral("LabelCaption")).SetAsString(r.LabelCaption);
        d.FieldByName(QStringLiteral("VariableName")).SetAsString(r.VariableName);
        d.FieldByName(QStringLiteral("VariableValue")).SetAsString(r.VariableValue);
        d.Post();
    }
    d.First();
}

}  // namespace

QString SettingText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return BoolToDaNet(value.toBool());
    case QMetaType::Double:
    case QMetaType::Float: {
        // For example 1.23456 becomes 12345.6, rounds to 12346 and is shown as "1,2346". Fifteen
        // significant digits hide the binary noise that the division may leave.
        const double rounded = std::round(value.toDouble() * kDecimalsScale) / kDecimalsScale;
        return QString::number(rounded, 'g', 15).replace(u'.', u',');
    }
    default:
        // canConvert alone would also accept types that merely convert to Fixed; comparing the
        // type id keeps this branch to values that really hold one.
        if (value.canConvert<Fixed>() && value.userType() == qMetaTypeId<Fixed>()) return value.value<Fixed>().toString();
        return value.toString();
    }
}

std::vector<SettingRow> SettingRows(const QObject& sets, const QString& prefix, bool withMarkup) {
    std::vector<SettingRow> rows;
    const QMetaObject* meta = sets.metaObject();
    // Starting at propertyOffset skips inherited properties, such as QObject's objectName.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QString name = QString::fromLatin1(meta->property(i).name());
        const QString caption = TFirm_Dedar_Sets::Caption(name);
        // A new property of the settings class stays off the sheet until Caption returns a text
        // for its name.
        if (caption.isEmpty() || (name == kMarkup && !withMarkup)) continue;
        rows.push_back({caption, prefix + name, SettingText(meta->property(i).read(&sets))});
    }
    return rows;
}

TfmDedar_Sets_Info::TfmDedar_Sets_Info(QWidget* owner) : TMDIChild(owner) {
    setObjectName(QStringLiteral("fmDedar_Sets_Info"));
    setWindowTitle(QStringLiteral("Переменные"));
    setFixedSize(kClientSize);
    AddSheetFields(mdSetsFirm);
    AddSheetFields(mdColors);
    deSetsFirm = NewSheetGrid(QStringLiteral("deSetsFirm"), mdSetsFirm);
    dgeColors = NewSheetGrid(QStringLiteral("dgeColors"), mdColors);
    svSetsFirm = new TSaveDBGridEh(this);
    svSetsFirm->setObjectName(QStringLiteral("svSetsFirm"));
    svSetsFirm->SetDBGridEh(deSetsFirm);
    svColors = new TSaveDBGridEh(this);
    svColors->setObjectName(QStringLiteral("svColors"));
    svColors->SetDBGridEh(dgeColors);

    pcInf = new QTabWidget(this);
    pcInf->setObjectName(QStringLiteral("pcInf"));
    pcInf->addTab(deSetsFirm, QStringLiteral("Общие"));
    pcInf->addTab(dgeColors, QStringLiteral("Цвета"));
    // Index 0 is the first addTab above, so reordering the tabs must change this test too. The
    // connection comes after both tabs are added, so the signal sent for the first one does not
    // reach it.
    connect(pcInf, &QTabWidget::currentChanged, this, [this](int index) {
        (index == 0 ? svSetsFirm : svColors)->RestoreGrid();
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pcInf);
}

TfmDedar_Sets_Info::~TfmDedar_Sets_Info() {
    // The data sets are members and die before the base destructor deletes the child grids, so the
    // grids must let go of them here.
    deSetsFirm->SetDataSet(nullptr);
    dgeColors->SetDataSet(nullptr);
}

void TfmDedar_Sets_Info::FormShow() {
    TMDIChild::FormShow();
    const TFirm_Dedar_Sets& sets = Firm_Dedar_Sets();
    // A lower number means wider rights: level 30 still sees the markup row, level 31 does not.
    const bool markup = User_Sets().security.accessLevel <= kMarkupAccessLevel;
    Fill(mdSetsFirm, SettingRows(sets, QStringLiteral("Firm_Dedar_Sets."), markup));
    Fill(mdColors, SettingRows(*sets.SetsColor(), QStringLiteral("Firm_Dedar_Sets.SetsColor."), markup));
}
