/*
 * Carries a grid's layout between the grid and its section of the settings store. Loading reads
 * the section's text, parses it into a layout collection and applies that to the grid; saving
 * fills a new collection from the grid and writes its document back. Both reach the store through
 * openSection, which works out the section's name anew at each call, so the owner, the grid and
 * any names must be set beforehand.
 */
#include "lib/grid/TSaveDBGridEh.h"

#include "lib/AppConsts.h"
#include "lib/grid/GridLayout.h"
#include "lib/grid/KeeperSections.h"
#include "lib/grid/TfmDBGridEhParam.h"
#include "platform/base/Abort.h"
#include "platform/base/DialogService.h"
#include "platform/base/SaveQuietly.h"
#include "platform/base/Win1251.h"
#include "platform/grid/DBGridEh.h"

TSaveDBGridEh::TSaveDBGridEh(QObject* owner) : QObject(owner) {}

TSaveDBGridEh::~TSaveDBGridEh() = default;

DBGridEh* TSaveDBGridEh::GetDBGridEh() const { return qobject_cast<DBGridEh*>(grid_.data()); }

void TSaveDBGridEh::SetDBGridEh(DBGridEh* grid) { grid_ = grid; }

QString TSaveDBGridEh::IniFileName() const { return KeeperDatabaseName(iniFileName_); }

// With the owner prefix "fmOrders", a grid named "grid" and RazdelIniSection "2" the section is
// "fmOrders.grid[2]"; the bracketed part also follows a name set by hand.
QString TSaveDBGridEh::IniSection() const {
    QString section = iniSection_;
    if (section.isEmpty()) {
        const DBGridEh* grid = GetDBGridEh();
        section = OwnerSectionPrefix(parent()) + u'.' + (grid ? grid->objectName() : QString());
    }
    if (!RazdelIniSection.trimmed().isEmpty()) section += u'[' + RazdelIniSection + u']';
    return section;
}

TIni_SaveLoad_DB& TSaveDBGridEh::openSection() const {
    return OpenKeeperSection(IniType, IniFileName(), IniSection());
}

void TSaveDBGridEh::RestoreGrid() {
    if (loaded_) return;
    LoadGrid();
    // Set after the load, so a load that throws is tried again by the next call. A call without a
    // grid counts as done: the grid must be set first.
    loaded_ = true;
}

void TSaveDBGridEh::LoadGrid() {
    DBGridEh* grid = GetDBGridEh();
    if (!grid) return;
    const QString text = openSection().ReadSectionText();
    TMyEhGridRepozitor_Collection layout;
    layout.OnTitleProp = OnTitleProp;
    if (!text.isEmpty()) {
        try {
            layout.SetXML(win1251::encode(text));
        } catch (const std::exception&) {
            layout.Clear();  // a damaged document: the grid stays as designed
        }
    }
    layout.ApplyToGrid(*grid);
}

void TSaveDBGridEh::SaveGrid() {
    DBGridEh* grid = GetDBGridEh();
    if (!grid || !User_Sets().security.saveGridState) return;
    TIni_SaveLoad_DB& store = openSection();
    TMyEhGridRepozitor_Collection layout;
    layout.FillFromGrid(*grid);
    store.WriteSectionText(layout.Document());
}

void TSaveDBGridEh::AutoSaveGrid() {
    if (!User_Sets().autoSaveGrid) return;
    // Windows save their layouts as they close: a layout is not worth keeping a window open,
    // nor a message.
    const QByteArray what = QStringLiteral("the layout of %1").arg(IniSection()).toUtf8();
    SaveQuietly(what.constData(), [this] { SaveGrid(); });
}

void TSaveDBGridEh::ResetGrid() {
    if (!GetDBGridEh()) return;
    openSection().DeleteSection();
    ShowMessage(QStringLiteral("При следующей загрузке формы состояние\nтаблицы будет в первоначальном виде"));
}

int TSaveDBGridEh::ShowGridProps() {
    DBGridEh* grid = GetDBGridEh();
    if (!grid) return QDialog::Rejected;
    TfmDBGridEhParam dialog(grid->window());
    const int result = dialog.ShowParams(*grid);
    // The dialog has already changed the grid here, but this method stores nothing: that is left
    // to SaveGrid.
    if (result == QDialog::Accepted && OnSetProp) OnSetProp(this);
    return result;
}
