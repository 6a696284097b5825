/*
 * Shows the colour catalogue as a tree of branches with rows and a script page, and doubles as a
 * colour chooser. A choice travels through the one shared ColorInfo: SelectColor fills it,
 * PositionOnStart finds the row by it, acOkExecute overwrites it with the current row, and
 * SelectColor hands it back on OK. Display colours are stored as text, which ColorNotation writes
 * and ColorOfNotation reads.
 */
#include "app/Colors.h"

#include "app/CatalogueBook.h"
#include "app/ScriptEdit.h"
#include "lib/ColorText.h"
#include "lib/VMess.h"
#include "lib/db/DataSetHelpers.h"
#include "model/db/TdmDedar.h"
#include "platform/base/Abort.h"
#include "platform/grid/DBGridEh.h"

#include <QColorDialog>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// COLORNAME serves as both key and name, so a colour is found, posted or dropped by the code the
// user types, and no number is generated for it.
const TreeBrowsSpec kSpec{
    .treeTable = QStringLiteral("TreeColors"),
    .treeId = QStringLiteral("TreeColorID"),
    .treeParent = QStringLiteral("TreeColorPrev"),
    .treeName = QStringLiteral("TreeColorName"),
    .parentProc = QStringLiteral("GETPARENTS_TREECOLORS"),
    .childProc = QStringLiteral("GETCHILDS_TREECOLORS"),
    .listTable = QStringLiteral("COLORS"),
    .branchField = QStringLiteral("TREECOLORID"),
    .allParam = QStringLiteral("AllColors"),
    .nameField = QStringLiteral("COLORNAME"),
    .keyField = QStringLiteral("COLORNAME"),
};

// System colours carry this bit and an index into the desktop's palette.
constexpr quint32 kSystemColorBit = 0xFF000000u;

}  // namespace

// There is one instance for the whole program, so a choice stays in it until the next call of
// SelectColor replaces it.
TColorInfo& ColorInfo() {
    static TColorInfo info;
    return info;
}

// Orange with red 255, green 128 and blue 0 becomes 255 + 128 * 256 = 33023, that is 0x000080FF.
// Alpha is not kept.
QString ColorNotation(const QColor& color) {
    // 0x00BBGGRR: red in the low byte.
    const auto value = TColor(quint32(color.red()) | quint32(color.green()) << 8 | quint32(color.blue()) << 16);
    return ColorToString(value);
}

// The reverse of ColorNotation: 0x000080FF gives red 255, green 128, blue 0. Text that cannot be
// parsed gives an invalid colour instead of an exception, so callers test isValid.
QColor ColorOfNotation(const QString& text) {
    TColor value = 0;
    try {
        value = StringToColor(text);
    } catch (const std::exception&) {
        return {};
    }
    const auto v = quint32(value);
    // Anything in the top byte means the low bytes are not a red, green and blue triple, so no
    // colour is made from them.
    if ((v & kSystemColorBit) != 0) return {};
    return QColor(int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF));
}

// Returns a reference to the stored function, so it can be replaced, for instance to answer
// without opening a dialog. No value means that the user cancelled.
std::function<std::optional<QColor>(const QColor&, QWidget*)>& TfmColors::AskColor() {
    static std::function<std::optional<QColor>(const QColor&, QWidget*)> ask =
        [](const QColor& initial, QWidget* parent) -> std::optional<QColor> {
        // An invalid colour, from an empty or unreadable cell, opens the dialog on white.
        const QColor chosen = QColorDialog::getColor(initial.isValid() ? initial : QColor(Qt::white), parent,
                                                     QStringLiteral("Цвет"));
        if (!chosen.isValid()) return std::nullopt;
        return chosen;
    };
    return ask;
}

TfmColors::TfmColors(QWidget* owner)
    : TfmTreeBrows(owner, DedarCatalogueConnection(), kSpec, QStringLiteral("itColors")) {
    setWindowTitle(QStringLiteral("Цвета"));
    resize(720, 480);
    dmDedar();
    // The key COLORNAME is not in this list, which names the other columns written on a save.
    itColors.UpdatableFields = {QStringLiteral("COLORNAMERUS"), QStringLiteral("COLOR"),       QStringLiteral("TYPECOLOR"),
                                QStringLiteral("STRUKT"),       QStringLiteral("COMMENTCOLOR"), QStringLiteral("TREECOLORID"),
                                QStringLiteral("OLDCOLOR"),     QStringLiteral("COLORSCRIPT")};
    // Called without a MainCopy: a saved colour refreshes the reference data, but no row is
    // written to the main database.
    BindCatalogueHandlers(*this, itColors);
    itColors.OnNewRecord = [this](DataSet& d) {
        d.FieldByName(QStringLiteral("STRUKT")).SetAsString(QStringLiteral("N"));
        const int branch = SelectedBranch();
        // A negative number means that no branch is selected; the new row then starts with an
        // empty branch.
        if (branch >= 0) d.FieldByName(QStringLiteral("TREECOLORID")).SetAsInteger(branch);
    };

    pcPages->setTabText(0, QStringLiteral("Цвета"));
    deBrows->setObjectName(QStringLiteral("dgeColors"));
    deBrows->AddColumn(QStringLiteral("COLORNAME"), QStringLiteral("Код цвета"));
    deBrows->AddColumn(QStringLiteral("COLORNAMERUS"), QStringLiteral("Название цвета"));
    deBrows->AddColumn(QStringLiteral("COLOR"), QStringLiteral("Цвет"));
    deBrows->AddColumn(QStringLiteral("TYPECOLOR"), QStringLiteral("Тип цвета"));
    deBrows->AddColumn(QStringLiteral("STRUKT"), QStringLiteral("Структ.")).SetCheckboxes(true);
    deBrows->AddColumn(QStringLiteral("COMMENTCOLOR"), QStringLiteral("Комментарии"));
    GridColumn& old = deBrows->AddColumn(QStringLiteral("OLDCOLOR"), QStringLiteral("Стар."));
    old.SetCheckboxes(true);
    old.SetTitleHint(QStringLiteral("Используется \nцвет или нет"));
    deBrows->SetSortMarker(0, smDownEh, 1);
    deBrows->SetFilterRowVisible(true);
    connect(deBrows, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        // Column 2 is COLOR, the third one added above, so a column added before it shifts this
        // number. ShowChooser makes the grid read-only, so in a chooser a click on the colour just
        // selects the row.
        if (deBrows->ReadOnly() || index.column() != 2) return;
        GuardEvent([this] { EditDisplayColor(); });
    });

    tsScriptColor = new QWidget;
    dseSystem = new TScriptEdit(itColors, QStringLiteral("COLORSCRIPT"), tsScriptColor);
    dseSystem->setObjectName(QStringLiteral("dseSystem"));
    // Leaving the editor posts the row, so a typed script does not wait for a move to another row.
    dseSystem->OnExit = [this] { PostIfEditing(itColors); };
    auto* scriptLayout = new QVBoxLayout(tsScriptColor);
    scriptLayout->setContentsMargins(0, 0, 0, 0);
    scriptLayout->addWidget(dseSystem);
    pcPages->addTab(tsScriptColor, QStringLiteral("Скрипт"));
}

void TfmColors::EditDisplayColor() {
    if (!itColors.Active() || itColors.IsEmpty()) return;
    const QString cell = itColors.FieldByName(QStringLiteral("COLOR")).AsString();
    // An empty cell and one holding a system colour both end as an invalid colour here, and the
    // dialog chooses its own start.
    const std::optional<QColor> chosen = AskColor()(cell.isEmpty() ? QColor() : ColorOfNotation(cell), this);
    if (!chosen) return;
    // Editing starts only after a colour was chosen, so a cancelled dialog leaves the row
    // untouched. The new value is not posted here and stays pending with the row's other edits.
    itColors.Edit();
    itColors.FieldByName(QStringLiteral("COLOR")).SetAsString(ColorNotation(*chosen));
}

// Relies on SelectColor having filled the shared info before the rows are opened.
void TfmColors::PositionOnStart() { PositionOn(ColorInfo().ColorName); }

// On cancel the caller's info keeps its values, since it is written on mrOk alone.
int TfmColors::SelectColor(TColorInfo& info) {
    ColorInfo() = info;
    const int result = ShowChooser();
    if (result == mrOk) info = ColorInfo();
    return result;
}

void TfmColors::acOkExecute() {
    if (!itColors.Active() || itColors.IsEmpty()) {
        ShowError(kNoColor);
        return;
    }
    // Pending edits end before the row is read, so the choice is a saved one. A new row without
    // its code is dropped here, which can leave the list empty; that is why emptiness is tested a
    // second time.
    PostOrCancelDataSet(itColors, itColors.FieldByName(QStringLiteral("COLORNAME")));
    if (itColors.IsEmpty()) {
        ShowError(kNoColor);
        return;
    }
    // The shared info is filled before the modal result is set, because SelectColor copies it as
    // soon as the modal run returns.
    ColorInfo().ColorName = itColors.FieldByName(QStringLiteral("COLORNAME")).AsString();
    ColorInfo().ColorNameRus = itColors.FieldByName(QStringLiteral("COLORNAMERUS")).AsString();
    SetModalResult(mrOk);
}
