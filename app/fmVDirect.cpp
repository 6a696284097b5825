/*
 * Shows news entries as a tree with fields for the selected one, and fills it from a local cache
 * and, when due, from a fetched document. list_ owns the entries and is what gets saved; the tree
 * is a view of it, and each node carries its entry's id under kIdRole, by which edits, drops and
 * deletions find the entry. LoadNews shows the cache at once, and fetched() may replace list, tree
 * and cache later. The change handlers check filling_ to tell the user's edits from values set by
 * code.
 */
#include "app/fmVDirect.h"

#include "lib/DesktopOpen.h"
#include "lib/ProgramFolder.h"
#include "lib/VMess.h"
#include "lib/Xbase.h"
#include "lib/store/Ini_SaveLoad_DB.h"
#include "platform/base/Abort.h"
#include "platform/base/DialogService.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSettings>
#include <QSpinBox>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kCacheName = QStringLiteral("velmora.rdr");
const QString kFilter = QStringLiteral("Xml file (*.xml)|*.xml|Text files (*.txt)|*.TXT|All Files (*.*)|*.*");
constexpr int kDefaultPeriodDays = 7;
constexpr int kIdRole = Qt::UserRole;

}  // namespace

// The base handler is not called, because it would move the node without updating the entry. With
// IgnoreAction the view does not remove the dragged node after the drop either; the move is left
// to OnDropOnto. A drop on empty space has no target and does nothing.
void TNewsTree::dropEvent(QDropEvent* event) {
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    QTreeWidgetItem* node = currentItem();
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (OnDropOnto && node && target) OnDropOnto(node, target);
}

TfmVDirects::TfmVDirects(QWidget* owner)
    : TMDIChild(owner), list_(std::make_unique<TVDirect_Collection>()) {
    setWindowTitle(QStringLiteral("Новости"));
    CacheFile = QDir(ProgramFolder()).filePath(kCacheName);
    Today = [] { return QDate::currentDate(); };
    Fetcher = MakeHttpNewsFetcher(this);
    AskFile = [this](bool save, const QString& filter, const QString& name) {
        return AskFileName(this, save, filter, name, QStringLiteral("*.xml"));
    };
    // buildPopup attaches its actions to tvNews and the settings below go into the widgets, so the
    // controls have to exist first.
    buildControls();
    buildPopup();
    // The automatic update and its period are kept between runs.
    QSettings ini(switchFile(), QSettings::IniFormat);
    cbAutoUpdate->setChecked(ini.value(QStringLiteral("TfmVDirects/AutoUpdate"), true).toBool());
    // The spin box clamps a stored number to its range: 5000 becomes 3650.
    seDays->setValue(ini.value(QStringLiteral("TfmVDirects/Days"), kDefaultPeriodDays).toInt());
}

TfmVDirects::~TfmVDirects() = default;

void TfmVDirects::buildControls() {
    btRefresh = new QToolButton(this);
    btRefresh->setText(QStringLiteral("Обновить"));
    btRefresh->setToolTip(QStringLiteral("Обновить"));
    cbAutoUpdate = new QCheckBox(QStringLiteral("Автоматическое обновление (в днях)"), this);
    cbAutoUpdate->setToolTip(QStringLiteral("Автоматическое \nобновление информации\nо новостях"));
    seDays = new QSpinBox(this);
    seDays->setRange(0, 3650);
    cbShowOnStart = new QCheckBox(QStringLiteral("Показывать при загрузке"), this);
    cbShowOnStart->setChecked(true);
    auto* top = new QHBoxLayout;
    top->addWidget(btRefresh);
    top->addWidget(cbAutoUpdate);
    top->addWidget(seDays);
    top->addWidget(cbShowOnStart);
    top->addStretch();

    tvNews = new TNewsTree(this);
    tvNews->setHeaderHidden(true);
    tvNews->setSortingEnabled(true);
    // Siblings are ordered by caption, so a node's place in the tree tells nothing about its
    // entry's position in list_.
    tvNews->sortByColumn(0, Qt::AscendingOrder);
    tvNews->setMouseTracking(true);
    tvNews->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvNews->setContextMenuPolicy(Qt::CustomContextMenu);
    tvNews->OnDropOnto = [this](QTreeWidgetItem* node, QTreeWidgetItem* target) { DropOnto(node, target); };
    meComment = new QPlainTextEdit(this);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(tvNews);
    splitter->addWidget(meComment);

    pnBottom = new QWidget(this);
    edAddress = new QLineEdit(pnBottom);
    seIndexImage = new QSpinBox(pnBottom);
    seSelectedIndexImage = new QSpinBox(pnBottom);
    // The default range is 0 to 99. An entry with -1 would then be shown as 0, and the next edit
    // of any field would store that 0, since writeBack saves all fields together.
    for (QSpinBox* s : {seIndexImage, seSelectedIndexImage}) s->setRange(INT_MIN, INT_MAX);
    auto* bottom = new QHBoxLayout(pnBottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(new QLabel(QStringLiteral("Адрес"), pnBottom));
    bottom->addWidget(edAddress, 1);
    bottom->addWidget(new QLabel(QStringLiteral("Индекс"), pnBottom));
    bottom->addWidget(seIndexImage);
    bottom->addWidget(seSelectedIndexImage);

    lbStatus = new QLabel(this);
    lbStatus->setCursor(Qt::PointingHandCursor);
    lbStatus->setFrameShape(QFrame::StyledPanel);
    // A QLabel has no clicked signal, so eventFilter turns a mouse release on it into OpenLink.
    lbStatus->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(splitter, 1);
    layout->addWidget(pnBottom);
    layout->addWidget(lbStatus);
    resize(620, 420);

    // Repeats the load with the address of the last LoadNews call, under the same period rule.
    connect(btRefresh, &QToolButton::clicked, this, [this] { GuardEvent([this] { LoadNews(address_); }); });
    connect(tvNews, &QTreeWidget::currentItemChanged, this, [this] { showSelected(); });
    // This signal also fires when code sets a node's text or data. For a rename by the user, the
    // new caption becomes the entry's name.
    connect(tvNews, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* node) {
        if (filling_) return;
        if (TVDirect_CollectionItem* entry = List().FindNews(IdOf(node))) entry->Name = node->text(0);
    });
    // textEdited reports typing only, whereas textChanged and valueChanged below also fire when
    // showSelected fills the widgets; writeBack relies on filling_ to ignore those.
    connect(edAddress, &QLineEdit::textEdited, this, [this] { writeBack(); });
    connect(meComment, &QPlainTextEdit::textChanged, this, [this] { writeBack(); });
    for (QSpinBox* s : {seIndexImage, seSelectedIndexImage})
        connect(s, &QSpinBox::valueChanged, this, [this] { writeBack(); });
}

void TfmVDirects::buildPopup() {
    pmTree = new QMenu(this);
    auto add = [this](const QString& caption, const QString& key, void (TfmVDirects::*command)()) {
        QAction* a = pmTree->addAction(caption);
        if (!key.isEmpty()) a->setShortcut(QKeySequence(key));
        // Limits the keys to the tree, so that Del or Ins pressed in the comment or address field
        // still edits text there.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // The shortcut needs the action on the tree itself, not just in the menu. setEditable also
        // finds the commands through this list.
        tvNews->addAction(a);
        connect(a, &QAction::triggered, this, [this, command] { GuardEvent([&] { (this->*command)(); }); });
    };
    add(QStringLiteral("Добавить"), QStringLiteral("Ins"), &TfmVDirects::Add);
    add(QStringLiteral("Добавить дочерний"), QStringLiteral("Alt+Ins"), &TfmVDirects::AddChild);
    add(QStringLiteral("Сделать корневым"), QString(), &TfmVDirects::MakeRoot);
    pmTree->addSeparator();
    add(QStringLiteral("Удалить"), QStringLiteral("Del"), &TfmVDirects::Delete);
    pmTree->addSeparator();
    add(QStringLiteral("Редактировать"), QStringLiteral("F2"), &TfmVDirects::Edit);
    pmTree->addSeparator();
    add(QStringLiteral("Сохранить"), QStringLiteral("Alt+S"), &TfmVDirects::SaveToFile);
    add(QStringLiteral("Загрузить"), QStringLiteral("Alt+L"), &TfmVDirects::LoadFromFile);
    connect(tvNews, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (QTreeWidgetItem* node = tvNews->itemAt(at)) tvNews->setCurrentItem(node);  // right click selects
        pmTree->popup(tvNews->viewport()->mapToGlobal(at));
    });
}

QString TfmVDirects::switchFile() const {
    return IniFileName.isEmpty() ? TIni_SaveLoad_DB::DefaultIniFile() : IniFileName;
}

void TfmVDirects::setEditable(bool on) {
    tvNews->setEditTriggers(on ? QAbstractItemView::EditKeyPressed : QAbstractItemView::NoEditTriggers);
    tvNews->setContextMenuPolicy(on ? Qt::CustomContextMenu : Qt::NoContextMenu);
    tvNews->setDragDropMode(on ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
    // Hiding the context menu does not stop the shortcuts; disabling the actions does. The status
    // line is left alone, so links open in both modes.
    for (QAction* a : tvNews->actions()) a->setEnabled(on);
    meComment->setReadOnly(!on);
    pnBottom->setVisible(on);
}

void TfmVDirects::ShowNewsReadOnly(const QString& address) {
    LoadNews(address);
    setEditable(false);
    Frame()->show();
}

void TfmVDirects::ShowNewsEditor(const QString& address) {
    LoadNews(address);
    setEditable(true);
    Frame()->show();
}

void TfmVDirects::LoadNews(const QString& address) {
    // An unchecked box passes kNeverRefresh in place of a number of days.
    const int period = cbAutoUpdate->isChecked() ? seDays->value() : kNeverRefresh;
    address_ = address;
    const bool cacheExists = QFile::exists(CacheFile);
    if (cacheExists) {
        list_->LoadFromFile(CacheFile);
        BuildNewsTree();
    }
    // The date tested belongs to the list, so the cache has to be loaded before this decision.
    // When no fetch is needed, the cached tree is the final result.
    if (!NewsNeedsFetch(address, cacheExists, Today(), list_->DateUpdate.date(), period)) return;
    // The answer comes later; the window may be closed by then.
    QPointer<TfmVDirects> self(this);
    Fetcher->Get(QUrl(address.trimmed()), [self](bool ok, const QByteArray& body) {
        if (self) self->fetched(ok, body);
    });
}

void TfmVDirects::fetched(bool ok, const QByteArray& body) {
    // A failed fetch, an empty answer or a document that cannot be read leave the tree and
    // the cache as they were.
    if (!ok || body.trimmed().isEmpty()) return;
    // The answer is parsed into a separate list, so a bad document cannot damage the one on
    // screen.
    auto fresh = std::make_unique<TVDirect_Collection>();
    try {
        if (!fresh->SetXML(body).clean()) return;
    } catch (const std::exception&) {
        return;
    }
    // Stamps the list with the day of the fetch, whatever date the document carried; LoadNews
    // later measures the period from this date.
    fresh->DateUpdate = QDateTime(Today(), QTime(0, 0));
    // The old entries are freed here while the old nodes still exist. That works because nodes
    // hold ids, not pointers to entries.
    list_ = std::move(fresh);
    BuildNewsTree();
    if (list_->Count() == 0) return;  // an empty list is shown, never cached
    try {
        list_->SaveToFile(CacheFile);
    } catch (const std::exception&) {
        // The cache is a convenience: the news on screen stay.
    }
}

// A null parent makes a top-level node. Callers raise filling_ beforehand, because setting text or
// data on a node already in the tree emits itemChanged.
QTreeWidgetItem* TfmVDirects::addNode(QTreeWidgetItem* parent, const TVDirect_CollectionItem& entry) {
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvNews);
    node->setText(0, entry.Name);
    node->setData(0, kIdRole, entry.NewsId);
    // Tree items are not editable by default, and without this flag editItem would open no editor.
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    return node;
}

void TfmVDirects::BuildNewsTree() {
    filling_ = true;
    tvNews->clear();
    std::vector<QTreeWidgetItem*> parents;  // the last node of each depth
    for (const TNewsNode& n : NewsTreeOrder(*list_)) {
        // Cuts the path back to the ancestors of this node. For depths 0, 1, 1, 0 the vector has
        // 0, 1, 1, 0 elements here, so both middle nodes go under the first and the last is a
        // root. This needs each parent to come before its children, with the depth growing by one
        // at most.
        parents.resize(size_t(n.depth));
        QTreeWidgetItem* node = addNode(n.depth ? parents.back() : nullptr, *list_->FindNews(n.id));
        parents.push_back(node);
    }
    tvNews->expandAll();
    filling_ = false;
    showSelected();
}

// Zero stands for no node and is also the Prev of a root entry, so Add can pass the id of a null
// parent as it is.
int TfmVDirects::IdOf(const QTreeWidgetItem* node) { return node ? node->data(0, kIdRole).toInt() : 0; }

QTreeWidgetItem* TfmVDirects::NodeOf(int id) const {
    for (QTreeWidgetItemIterator it(tvNews); *it; ++it)
        if (IdOf(*it) == id) return *it;
    return nullptr;
}

// Null when nothing is selected or when the list has no entry with the node's id; callers check
// for both at once.
TVDirect_CollectionItem* TfmVDirects::selectedEntry() const {
    QTreeWidgetItem* node = tvNews->currentItem();
    return node ? list_->FindNews(IdOf(node)) : nullptr;
}

void TfmVDirects::showSelected() {
    // Without the flag, setting the comment would call writeBack while the two index boxes still
    // show the previous entry, and its numbers would be stored in the new one.
    filling_ = true;
    const TVDirect_CollectionItem* entry = selectedEntry();
    edAddress->setText(entry ? entry->URL : QString());
    lbStatus->setText(entry ? entry->URL : QString());
    meComment->setPlainText(entry ? entry->Comment : QString());
    seIndexImage->setValue(entry ? entry->IndexImage : 0);
    seSelectedIndexImage->setValue(entry ? entry->SelectedIndexImage : 0);
    filling_ = false;
}

// Copies all the fields, not just the changed one, so they must already show the selected entry.
// The status line is updated too, which makes OpenLink use the address just typed.
void TfmVDirects::writeBack() {
    if (filling_) return;
    TVDirect_CollectionItem* entry = selectedEntry();
    if (!entry) return;
    entry->URL = edAddress->text();
    entry->Comment = meComment->toPlainText();
    entry->IndexImage = seIndexImage->value();
    entry->SelectedIndexImage = seSelectedIndexImage->value();
    lbStatus->setText(entry->URL);
}

// Creates the entry first and the node from it, because the node needs the new id. prev must be
// the id of parent, or 0 for a root, so that tree and list agree.
void TfmVDirects::startNode(QTreeWidgetItem* parent, int prev) {
    auto* entry = list_->Add();
    entry->NewsId = list_->NextId();
    entry->Prev = prev;
    filling_ = true;
    QTreeWidgetItem* node = addNode(parent, *entry);
    // Lowered before the editor opens, so that the name typed there reaches the entry through
    // itemChanged.
    filling_ = false;
    if (parent) parent->setExpanded(true);
    tvNews->setCurrentItem(node);
    tvNews->editItem(node, 0);
}

// Adds a sibling of the selected node; with a root or nothing selected, the new entry becomes a
// root.
void TfmVDirects::Add() {
    QTreeWidgetItem* selected = tvNews->currentItem();
    QTreeWidgetItem* parent = selected ? selected->parent() : nullptr;
    startNode(parent, IdOf(parent));
}

void TfmVDirects::AddChild() {
    QTreeWidgetItem* selected = tvNews->currentItem();
    if (!selected) {
        ShowError(QStringLiteral("Не выбран ни один элемент!"));
        return;
    }
    startNode(selected, IdOf(selected));
}

void TfmVDirects::MakeRoot() {
    QTreeWidgetItem* node = tvNews->currentItem();
    if (!node) {
        ShowError(QStringLiteral("Не выбран никакой элемент!"));
        return;
    }
    if (QTreeWidgetItem* parent = node->parent()) {
        // removeChild takes the node out together with its whole branch. The sub-entries keep
        // their Prev, since their own parents do not change.
        parent->removeChild(node);
        tvNews->addTopLevelItem(node);
    }
    if (TVDirect_CollectionItem* entry = list_->FindNews(IdOf(node))) entry->Prev = 0;
    tvNews->setCurrentItem(node);
}

void TfmVDirects::Delete() {
    QTreeWidgetItem* node = tvNews->currentItem();
    if (!node) {
        ShowError(QStringLiteral("Не выбран никакой элемент!"));
        return;
    }
    if (!AskYesNo(QStringLiteral("Вы уверены, что хотите удалить ветвь ?"), QStringLiteral("Удаление"))) return;
    // The entries of the sub-nodes stay in the list, unplaced.
    if (TVDirect_CollectionItem* entry = list_->FindNews(IdOf(node))) delete entry;
    // The entry had to be found before this, as its id is read from the node. Deleting the item
    // also takes its sub-nodes out of the tree.
    delete node;
    showSelected();
}

void TfmVDirects::Edit() {
    QTreeWidgetItem* node = tvNews->currentItem();
    if (!node) {
        ShowError(QStringLiteral("Не выбрана ветвь"));
        return;
    }
    tvNews->editItem(node, 0);
}

// The check walks from the target up to its root. In a branch A, B, C, dropping A onto C visits C,
// B and then A, and the drop is refused; dropping C onto A passes.
void TfmVDirects::DropOnto(QTreeWidgetItem* node, QTreeWidgetItem* target) {
    // Not onto itself, nor into its own branch (that would cut the branch off the tree).
    for (QTreeWidgetItem* up = target; up; up = up->parent())
        if (up == node) return;
    // addChild ignores an item that still has a parent or belongs to a tree, so the node has to be
    // taken out of its old place first.
    if (QTreeWidgetItem* parent = node->parent())
        parent->removeChild(node);
    else
        tvNews->takeTopLevelItem(tvNews->indexOfTopLevelItem(node));
    target->addChild(node);
    target->setExpanded(true);
    // Records the move in the list; otherwise the next rebuild or save would put the node back
    // under its former parent.
    if (TVDirect_CollectionItem* entry = list_->FindNews(IdOf(node))) entry->Prev = IdOf(target);
    tvNews->setCurrentItem(node);
}

void TfmVDirects::SaveToFile() {
    const QString name = AskFile(true, kFilter, QString());
    if (!name.isEmpty()) list_->SaveToFile(name);
}

void TfmVDirects::LoadFromFile() {
    const QString name = AskFile(false, kFilter, QString());
    if (name.isEmpty()) return;
    // Unlike fetched(), this shows what could be read even when the report lists problems, and
    // tells the user about them afterwards. The cache file is not written.
    const XMLReadReport report = list_->LoadFromFile(name);
    BuildNewsTree();
    if (!report.clean()) ShowError(report.text());
}

// The status text is the selected entry's URL, set by showSelected and writeBack; it is empty when
// nothing is selected.
void TfmVDirects::OpenLink() {
    const QString address = lbStatus->text().trimmed();
    // Only web addresses are handed to the desktop: a file or program name from a news
    // document is never opened.
    if (address.isEmpty()) return;
    if (!IsWebAddress(address)) {
        ShowError(QStringLiteral("Адрес \"%1\" не является веб-адресом (http или https) и не будет открыт.").arg(address));
        return;
    }
    OpenWithDesktop(QUrl(address), address);
}

bool TfmVDirects::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lbStatus && event->type() == QEvent::MouseButtonRelease) {
        GuardEvent([this] { OpenLink(); });
        return true;
    }
    return TMDIChild::eventFilter(watched, event);
}

// The constructor reads the update switch and the period back from this same file and these keys.
// Edits to the news are not stored here; that takes SaveToFile.
void TfmVDirects::closeEvent(QCloseEvent* event) {
    QSettings ini(switchFile(), QSettings::IniFormat);
    ini.setValue(QStringLiteral("News/Show"), BoolToYN(cbShowOnStart->isChecked()));
    ini.setValue(QStringLiteral("TfmVDirects/AutoUpdate"), cbAutoUpdate->isChecked());
    ini.setValue(QStringLiteral("TfmVDirects/Days"), seDays->value());
    TMDIChild::closeEvent(event);
}

// Reads the default settings file, whatever IniFileName a window has. A missing key gives an empty
// string.
QString NewsAddress() {
    QSettings ini(TIni_SaveLoad_DB::DefaultIniFile(), QSettings::IniFormat);
    return ini.value(QStringLiteral("News/Address")).toString().trimmed();
}
