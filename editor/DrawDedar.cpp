/*
 * Runs the editor window of one cabinet sketch: it builds the controls and bars from command
 * tables, opens or creates the database row, and connects that row, the model and the drawing. A
 * command changes the model, the model calls back into this window to resize or redraw, and the
 * window passes that to the drawing and tells the picture control that its image changed. The
 * scale box and the caption are brought up to date from the model afterwards. Closing waits for
 * running scripts, then asks about saving, then stores the layout.
 */
#include "editor/DrawDedar.h"
#include "editor/SketchRecovery.h"

#include "editor/DrawDedarCommands.h"
#include "editor/DrawingOptions.h"
#include "editor/EditorPictures.h"
#include "editor/EditorOps.h"
#include "editor/ModelView.h"
#include "editor/SketchCalc.h"
#include "editor/TalMultiImage.h"
#include "lib/CustomizeBars.h"
#include "lib/DecimalSpinBox.h"
#include "lib/FileDialogs.h"
#include "lib/ProgramFolder.h"
#include "lib/AppConsts.h"
#include "lib/VMess.h"
#include "lib/XMLException.h"
#include "lib/dfmUtils.h"
#include "model/FirmDedarSets.h"
#include "model/ModelDedar.h"
#include "model/StoredSketch.h"
#include "model/db/TdmDedar.h"
#include "platform/base/Abort.h"
#include "platform/base/DialogService.h"
#include "script/host/ScriptCache.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Pairs of caption and mask, separated by bars.
const QString kXmlFilter = QStringLiteral("XML-файл|*.xml|Все файлы|*.*");
const QString kBaseName = QStringLiteral("fmDrawDedar");
// The pmTools item of the menu bar (always shown) and of the state panel.
const QString kMenuItem = QStringLiteral("miCommandMenu");
const QString kStatusItem = QStringLiteral("miCommandStatusBar");

// Shared by the editors of the process and not lowered when one closes, so a window's number is
// not used twice in a run.
int& WindowCounter() {
    static int counter = 0;
    return counter;
}

// Also shared by the editors: a file loaded in one of them is the file that SaveToFileExecute
// writes to in another. Only a successful load sets it.
QString& LastXmlFileName() {
    static QString name;
    return name;
}

}  // namespace

TfmDrawDedar::TfmDrawDedar(QWidget* owner)
    : TMDIChild(owner), row_(DedarMainConnection(), DedarCatalogueConnection()) {
    setWindowTitle(QStringLiteral("Проектирование шкафа"));
    setAutoFillBackground(true);
    AskFile = [this](bool save, const QString& filter, const QString& name, const QString& suffix) {
        // The overwrite question is the model's own.
        return AskFileName(this, save, filter, name, suffix, /*confirmOverwrite=*/false);
    };
    // The order matters: buildCommands gives actions to buttons made by buildControls,
    // buildLayouts fills the action manager made by buildCommands, and the layout file is read
    // once the built-in layout exists, so that it can replace it.
    buildControls();
    buildCommands();
    buildLayouts();
    buildToolsMenu();
    LoadComponentFromDfm(LayoutFile(), amDrawDedar);  // silent: a missing or bad file keeps the design
    RenderBars();

    // Made after the controls, because it is given the picture control. Code that can run earlier,
    // such as the scale box's handler, has to test model_ for null.
    model_ = std::make_unique<TModelDedar_ListCollection>(this);
    model_->SetEditorWindow(this);
    model_->SetPicture(imDraw);
    model_->SetDrawing(this);
    buildCalc();
    drawing_.SetSurface(imDraw);
    // The picture control gets the address of the drawing's image once; after each change of that
    // image it is told by PictureChanged.
    imDraw->SetImage(&drawing_.Image());
    buildTools();
    dmDedar();
    NoSaveQuestion = false;
    ceMasht->setValue(model_->Mashtab());
    clearSelectedTool();
    ErrorDB->SQLConnect = DedarMainConnection();
    TSQLClientDataSet& zakaz = row_.itZakaz;
    zakaz.OnPostError = [this](DataSet& d, const std::exception& e) { return PostError(d, e); };
    zakaz.OnEditError = [this](DataSet& d, const std::exception& e) { return EditError(d, e); };
    zakaz.OnDeleteError = [this](DataSet& d, const std::exception& e) { return DeleteError(d, e); };
    zakaz.OnReconcileError = [this](TSQLClientDataSet& d, const DbError& e, UpdateKind k) {
        return cdsCalendar_ZrpReconcileError(d, e, k);
    };
    // Keeps the model's date and door system in step with the row for as long as the window lives.
    row_.AfterRowChange = [this] { rowChanged(); };
    // The first window becomes fmDrawShkafon1. The number keeps open editors apart; the placement
    // code swaps in the shared base name where it needs it.
    setObjectName(QStringLiteral("fmDrawShkafon") + QString::number(++WindowCounter()));
}

TfmDrawDedar::~TfmDrawDedar() {
    // The model goes first (after its printing): it refers to this window, its picture and its
    // drawing.
    calc_.reset();
    tools_.reset();
    ops_.reset();
    model_.reset();
}

QString TfmDrawDedar::LayoutFile() { return ProgramFile(QStringLiteral("dedar_draw.dfm")); }
const QString& TfmDrawDedar::LastXmlFile() { return LastXmlFileName(); }

// ---- building the window

void TfmDrawDedar::buildControls() {
    // A main window nested in the child gives this editor its own menu bar, tool bar areas and
    // central widget.
    ControlBars = new QMainWindow(this);
    ControlBars->setWindowFlags(Qt::Widget);  // a main window is always made top-level
    ControlBars->setObjectName(QStringLiteral("ControlBar1"));
    ammMainMenu = new QMenuBar(ControlBars);
    ammMainMenu->setObjectName(QStringLiteral("ammMainMenu"));
    ControlBars->setMenuBar(ammMainMenu);
    // Replaces the main window's built-in popup of tool bars with pmTools, which buildToolsMenu
    // connects.
    ControlBars->setContextMenuPolicy(Qt::CustomContextMenu);

    pcDedar = new QTabWidget;
    pcDedar->setObjectName(QStringLiteral("pcDedar"));
    pcDedar->setTabPosition(QTabWidget::West);
    tsModel = new QWidget;
    tsModel->setObjectName(QStringLiteral("tsModel"));
    lbLoadModel = new QLabel(QStringLiteral("Модель загружается"), tsModel);
    lbLoadModel->setFont(QFont(QStringLiteral("Arial"), 48, QFont::Bold));
    lbLoadModel->setAlignment(Qt::AlignCenter);
    lbLoadModel->hide();
    imDraw = new TTalMultiImage(tsModel);
    auto* modelPage = new QVBoxLayout(tsModel);
    modelPage->setContentsMargins(0, 0, 0, 0);
    modelPage->addWidget(lbLoadModel);
    modelPage->addWidget(imDraw);
    pcDedar->addTab(tsModel, QStringLiteral("Модель"));

    tsScript_Log = new QWidget;
    tsScript_Log->setObjectName(QStringLiteral("tsScript_Log"));
    bbRun = new QPushButton(QStringLiteral("Компилятор"), tsScript_Log);
    StatusBarLogScript = new QStatusBar(tsScript_Log);
    auto* logPage = new QVBoxLayout(tsScript_Log);
    logPage->addWidget(bbRun, 0, Qt::AlignLeft);
    logPage->addStretch();
    logPage->addWidget(StatusBarLogScript);
    pcDedar->addTab(tsScript_Log, QStringLiteral("Лог скриптов"));
    tsMessages = new QWidget;
    tsMessages->setObjectName(QStringLiteral("tsMessages"));
    auto* messagesPage = new QVBoxLayout(tsMessages);
    messagesPage->addStretch();
    messagesPage->addWidget(new QStatusBar(tsMessages));
    pcDedar->addTab(tsMessages, QStringLiteral("Сообщения"));
    // Returning to the model page gives the picture the focus, without which the arrow and page
    // keys would not reach imDrawKeyDown.
    connect(pcDedar, &QTabWidget::currentChanged, this, [this] {
        if (pcDedar->currentWidget() == tsModel) imDraw->setFocus();
    });

    meMessages = new QPlainTextEdit;
    meMessages->setObjectName(QStringLiteral("meMessages"));
    meMessages->setReadOnly(true);
    meMessages->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    meMessages->hide();
    pmMessages = new QMenu(this);
    pmMessages->addAction(QStringLiteral("Скрыть и очистить сообщения"), this, [this] { HideMessages(); });
    meMessages->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(meMessages, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmMessages->popup(meMessages->mapToGlobal(at)); });

    splMess = new QSplitter(Qt::Vertical);
    splMess->setObjectName(QStringLiteral("splMess"));
    splMess->addWidget(pcDedar);
    splMess->addWidget(meMessages);
    // The tabs take the extra height when the window grows, and the message panel keeps its own.
    splMess->setStretchFactor(0, 1);
    splMess->setContextMenuPolicy(Qt::PreventContextMenu);  // the bars' menu is for the bars
    ControlBars->setCentralWidget(splMess);

    auto* all = new QVBoxLayout(this);
    all->setContentsMargins(0, 0, 0, 0);
    all->addWidget(ControlBars);

    imDraw->OnKeyDown = [this](int key, Qt::KeyboardModifiers) { GuardEvent([&] { imDrawKeyDown(key); }); };
    imDraw->OnMouseWheel = [this](int delta) {
        // Starts as false, so a wheel turn whose handling breaks off is reported as not used.
        bool used = false;
        GuardEvent([&] { used = MouseWheel(delta); });
        return used;
    };
    buildStatePanel();
}

void TfmDrawDedar::buildStatePanel() {
    atbStat = new QToolBar(QStringLiteral("Состояние"), ControlBars);
    atbStat->setObjectName(QStringLiteral("atbStat"));
    atbStat->setMovable(false);
    auto panel = [this](const char* name, const QString& hint) {
        auto* label = new QLabel(QStringLiteral("0"), atbStat);
        label->setObjectName(QLatin1String(name));
        label->setToolTip(hint);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        // Wide enough for five digits and 8 pixels of margin, so the panels keep their width while
        // the coordinates change.
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 8);
        label->setAlignment(Qt::AlignCenter);
        atbStat->addWidget(label);
        return label;
    };
    paX = panel("paX", QStringLiteral("X"));
    paY = panel("paY", QStringLiteral("Y"));
    // The time of the last save into the database; hidden until the first.
    paSaved = new QLabel(atbStat);
    paSaved->setObjectName(QStringLiteral("paSaved"));
    paSaved->setToolTip(QStringLiteral("Когда эскиз последний раз сохранён в базе данных"));
    // A widget in a tool bar is shown and hidden through the action that addWidget returns, not
    // through the widget. The action gets a name because SaveExecute looks it up later.
    QAction* savedItem = atbStat->addWidget(paSaved);
    savedItem->setObjectName(QStringLiteral("paSavedItem"));
    savedItem->setVisible(false);
    sbSelElem = new QToolButton(atbStat);
    sbSelElem->setObjectName(QStringLiteral("sbSelElem"));
    sbSelElem->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);  // the tool's picture and caption
    atbStat->addWidget(sbSelElem)->setObjectName(QStringLiteral("sbSelElemItem"));
    ceMasht = new TDecimalSpinBox(atbStat);
    ceMasht->setObjectName(QStringLiteral("ceMasht"));
    ceMasht->setToolTip(QStringLiteral("Масштаб"));
    ceMasht->setDecimals(3);  // the wheel's step is 0.012
    ceMasht->setRange(kMinScale, kMaxScale);
    ceMasht->setSingleStep(kScaleStep);
    ceMasht->setContextMenuPolicy(Qt::CustomContextMenu);
    atbStat->addWidget(ceMasht);
    // A new value goes to the model at once, but without a redraw; that comes from ApplyScale,
    // when editing ends or when the changing code calls it. The null test is for the time before
    // the constructor has made the model.
    connect(ceMasht, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        if (model_) model_->SetMashtab(value);
    });
    connect(ceMasht, &QDoubleSpinBox::editingFinished, this, [this] { GuardEvent([this] { ApplyScale(); }); });
    pmMasht = new QMenu(this);
    connect(ceMasht, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmMasht->popup(ceMasht->mapToGlobal(at)); });
    // Goes over the addresses of the three members, so each pointer is filled in place. Their
    // actions follow in buildCommands.
    for (QToolButton** button : {&sbBlack, &sbEditChert, &sbManiElem}) {
        *button = new QToolButton(atbStat);
        atbStat->addWidget(*button);
    }
    sbBlack->setObjectName(QStringLiteral("sbBlack"));
    sbEditChert->setObjectName(QStringLiteral("sbEditChert"));
    sbManiElem->setObjectName(QStringLiteral("sbManiElem"));
}

// Makes one action per entry of the command table and registers it in three places: the window,
// commands_ for lookup by name, and the action manager for the bars.
void TfmDrawDedar::buildCommands() {
    amDrawDedar = new TDrawActionManager(QStringLiteral("amDrawDedar"), this);
    QMap<QString, QActionGroup*> radios;
    for (const TDrawCommand& c : DrawDedarCommands()) {
        auto* a = new QAction(QString::fromUtf8(c.caption), this);
        const QString name = QLatin1String(c.name);
        a->setObjectName(name);
        a->setData(c.tag);  // a tool's command code
        if (c.key) a->setShortcut(QKeySequence(QLatin1String(c.key)));
        if (c.picture) a->setIcon(EditorPicture(QLatin1String(c.picture)));
        a->setToolTip(DrawCommandHint(c));
        a->setStatusTip(a->toolTip());
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);  // this editor's keys, not another's
        if (c.kind == TDrawCommandKind::Toggle || c.kind == TDrawCommandKind::Radio) {
            a->setCheckable(true);
            a->setChecked(c.checked);
        }
        if (c.kind == TDrawCommandKind::Radio) {
            // The radio commands share a single group, made when the first of them turns up, so
            // checking one unchecks the others.
            QActionGroup*& group = radios[QStringLiteral("print")];
            if (!group) group = new QActionGroup(this);
            group->addAction(a);
        }
        // A command without a function stays disabled. `allowed` is asked once, here, while model_
        // is still null, so it cannot depend on the sketch.
        a->setEnabled(c.run && (!c.allowed || c.allowed(*this)));
        if (auto run = c.run) connect(a, &QAction::triggered, this, [this, run] { GuardEvent([&] { run(*this); }); });
        // Added to the window itself, so the shortcut works even when the command is on no bar or
        // menu.
        addAction(a);
        commands_.insert(name, a);
        amDrawDedar->AddNamed(a);
    }
    pmMasht->addAction(Action(QStringLiteral("Zoom")));
    pmMasht->addAction(Action(QStringLiteral("Out")));
    bbRun->setEnabled(Action(QStringLiteral("aCompiler"))->isEnabled());
    // A default action makes the button mirror the action's picture, hint and checked state, so
    // the commands only have to update the action.
    sbBlack->setDefaultAction(Action(QStringLiteral("aBlackAndWhite")));
    sbEditChert->setDefaultAction(Action(QStringLiteral("aEditRis")));
    sbManiElem->setDefaultAction(Action(QStringLiteral("aManiElem")));
}

// Describes the menus and bars as layouts under the action manager and makes the empty tool bars;
// RenderBars turns the layouts into visible items later.
void TfmDrawDedar::buildLayouts() {
    auto* menuBar = new TActionBarLayout(QLatin1String(kDrawMenuBar), QString(), amDrawDedar);
    // Held in a std::function because it calls itself for submenus. An item that begins with '>'
    // names one: for ">miX" the entry "miX" is searched for in the submenu table, a layout for it
    // is made under the current one, and "miX" is added to the items.
    std::function<void(TActionBarLayout*, const TDrawBar&)> fill = [&](TActionBarLayout* layout, const TDrawBar& bar) {
        for (const char* item : bar.items) {
            if (item[0] != '>') {
                layout->Items << QLatin1String(item);
                continue;
            }
            for (const TDrawBar& sub : DrawDedarSubMenus())
                if (qstrcmp(sub.name, item + 1) == 0)
                    fill(new TActionBarLayout(QLatin1String(sub.name), QString::fromUtf8(sub.caption), layout), sub);
            layout->Items << QLatin1String(item + 1);
        }
    };
    for (const TDrawBar& m : DrawDedarMenus()) {
        fill(new TActionBarLayout(QLatin1String(m.name), QString::fromUtf8(m.caption), menuBar), m);
        menuBar->Items << QLatin1String(m.name);
    }
    // Rows of the bottom area stack upwards: the state panel, added first, is the lowest.
    ControlBars->addToolBar(Qt::BottomToolBarArea, atbStat);
    ControlBars->addToolBarBreak(Qt::BottomToolBarArea);
    for (const TDrawBar& t : DrawDedarToolBars()) {
        fill(new TActionBarLayout(QLatin1String(t.name), QString::fromUtf8(t.caption), amDrawDedar), t);
        // A break acts on the bars added after it, so it has to come before this bar.
        if (t.newRow) ControlBars->addToolBarBreak(t.area);
        auto* bar = new QToolBar(QString::fromUtf8(t.caption), ControlBars);
        bar->setObjectName(QLatin1String(t.name));
        bar->setToolButtonStyle(t.buttons);
        ControlBars->addToolBar(t.area, bar);
        // The key must equal the layout's name, since RenderBars passes it to RenderToolBar to
        // find the items.
        toolBars_.insert(bar->objectName(), bar);
    }
    // Listed for lookup by name only; RenderBars passes over it because its widgets are made by
    // hand.
    toolBars_.insert(atbStat->objectName(), atbStat);
}

void TfmDrawDedar::buildToolsMenu() {
    pmTools = new QMenu(this);
    pmTools->setObjectName(QStringLiteral("pmTools"));
    // The item is checked and stored before its signal is connected. Otherwise the first
    // setChecked would call applyBarVisibility, which looks up items that do not exist yet.
    auto item = [this](const QString& name, const QString& caption) {
        QAction* a = pmTools->addAction(caption);
        a->setObjectName(name);
        a->setCheckable(true);
        a->setChecked(true);
        toolsItems_.insert(name, a);
        connect(a, &QAction::toggled, this, [this] { applyBarVisibility(); });
        return a;
    };
    item(kMenuItem, QStringLiteral("Меню"))->setEnabled(false);  // the menu bar always shows
    for (const TDrawBar& t : DrawDedarToolBars()) item(QLatin1String(t.showItem), QString::fromUtf8(t.showCaption));
    item(kStatusItem, QStringLiteral("Информационное поле"));
    connect(pmTools, &QMenu::aboutToShow, this, [this] { applyBarVisibility(); });
    connect(ControlBars, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmTools->popup(ControlBars->mapToGlobal(at)); });
}

// Sets the bars from the checked items. Both lookups are used without a null test, so it may run
// only after buildLayouts and buildToolsMenu have gone through the whole table.
void TfmDrawDedar::applyBarVisibility() {
    for (const TDrawBar& t : DrawDedarToolBars())
        ToolBar(QLatin1String(t.name))->setVisible(ToolsItem(QLatin1String(t.showItem))->isChecked());
    atbStat->setVisible(ToolsItem(kStatusItem)->isChecked());
}

// Fills the menu bar and the tool bars from the layouts. It has to run again after anything that
// changes them, as the constructor and CustomizeExecute do.
void TfmDrawDedar::RenderBars() {
    amDrawDedar->RenderMenuBar(QLatin1String(kDrawMenuBar), ammMainMenu);
    for (auto it = toolBars_.cbegin(); it != toolBars_.cend(); ++it)
        if (it.value() != atbStat) amDrawDedar->RenderToolBar(it.key(), it.value());
}

// Null for an unknown name, so a caller that uses the result directly relies on the name being in
// the command table.
QAction* TfmDrawDedar::Action(const QString& name) const { return commands_.value(name); }
QToolBar* TfmDrawDedar::ToolBar(const QString& name) const { return toolBars_.value(name); }
QAction* TfmDrawDedar::ToolsItem(const QString& name) const { return toolsItems_.value(name); }

// ---- opening

void TfmDrawDedar::SelDedarProj(bool isNew, int docN, const QDateTime& docDate) {
    if (isNew) {
        newSketch();
        return;
    }
    bool found = false;
    {
        // The label is to appear only when loading outlasts the delay. The ticks come from here
        // and, through loadNotice_, from ResizeBitmap and RedrawAll.
        TLoadNotice notice(this, [this] { showLoadLabel(true); }, LoadNoticeDelay);
        // Puts loadNotice_ back at the end of the block. It is declared after the notice and so
        // destroyed before it, which keeps the pointer from outliving its object, also on an
        // exception.
        const QScopedValueRollback<TLoadNotice*> ticking(loadNotice_, &notice);
        found = row_.OpenZakaz(docDate, docN);
        if (found) {
            notice.Tick();
            loadModelFromRow();
            // Inside the block, so the first drawing, which can be slow, still ticks the notice.
            ApplyScale();
        }
    }
    showLoadLabel(false);
    if (!found) {
        ShowError(QStringLiteral("Не найдена запись. SelDedarProj."));
        // Set before close(), so FormCloseQuery lets the window go without a question about a
        // sketch that was not found.
        NoSaveQuestion = true;
        close();
        return;
    }
    if (!isVisible()) Frame()->show();
}

// Makes the row first and asks for the order's data second, because the dialog behind the
// ZakazShkafs hook works on this window. If either step fails, the window closes.
void TfmDrawDedar::newSketch() {
    {
        TLoadNotice notice(this, {}, LoadNoticeDelay);  // the busy cursor while the row is made
        // The cabinet is there before the row's door system applies: that system's script may
        // give it its defaults.
        model_->ItemDedar();
        try {
            row_.NewSketch(QDate::currentDate());
        } catch (...) {
            // No row: the window has nothing to show.
            NoSaveQuestion = true;
            close();
            throw;
        }
    }
    if (!isVisible()) Frame()->show();
    // A hook that is not installed counts as a refusal, so the row just made is deleted in that
    // case too.
    if (!DrawDedarHooks().ZakazShkafs || !DrawDedarHooks().ZakazShkafs(*this)) {
        // Nothing was made: the new row goes too (its number stays taken).
        GuardEvent([this] { row_.DeleteRow(); });
        NoSaveQuestion = true;
        close();
        return;
    }
    // The overall-size dialog comes with the section commands.
    if (QAction* size = Action(QStringLiteral("aGabarSize")); size && size->isEnabled()) size->trigger();
    ApplyScale();
}

// Swaps the picture and the label. The frame is shown first if need be, and repaint() draws at
// once, since loading does not return to the event loop that would handle an ordinary update.
void TfmDrawDedar::showLoadLabel(bool show) {
    if (show && !isVisible()) Frame()->show();
    imDraw->setVisible(!show);
    lbLoadModel->setVisible(show);
    if (show) Frame()->repaint();
}

void TfmDrawDedar::loadModelFromRow() {
    row_.LoadModel(*model_);
    // The row's date and door system hold over what the sketch's text says.
    rowChanged();
    ceMasht->setValue(model_->Mashtab());
}

// Copies the row's date and door system into the model. It runs on each change of the row and
// after loading, and does nothing while there is no row.
void TfmDrawDedar::rowChanged() {
    if (!row_.HasRow()) return;
    model_->ModelDate = row_.DocDate();
    model_->SysParam()->SetSysID(row_.itZakaz.FieldByName(QStringLiteral("SYSTID")).AsInteger());
}

// ---- scale, scrolling, caption, messages

void TfmDrawDedar::ApplyScale() {
    model_->ResizeBitmap();
    model_->RedrawAll();
    UpdateCaption();
}

// Ignored while a drawing is under way, so that a second one does not start inside it. The box
// keeps the sum within kMinScale and kMaxScale.
void TfmDrawDedar::ZoomExecute() {
    if (model_->Drawing) return;
    ceMasht->setValue(ceMasht->value() + kScaleStep);
    ApplyScale();
}

void TfmDrawDedar::OutExecute() {
    if (model_->Drawing) return;
    ceMasht->setValue(ceMasht->value() - kScaleStep);
    ApplyScale();
}

// Returns whether the wheel was used. On another page it was not; during a drawing it counts as
// used though the scale stays as it is.
bool TfmDrawDedar::MouseWheel(int delta) {
    if (pcDedar->currentWidget() != tsModel) return false;
    if (!model_->Drawing) {
        ceMasht->setValue(ceMasht->value() + delta / kWheelDivisor);
        ApplyScale();
    }
    return true;
}

// Moves the picture by arrow and page steps. The lower limit of 0 is kept here: an offset smaller
// than the step gives 0, not a negative number. Other keys return before the repaint.
void TfmDrawDedar::imDrawKeyDown(int key) {
    const int h = imDraw->HorzOffset(), v = imDraw->VertOffset();
    switch (key) {
        case Qt::Key_Left: imDraw->SetHorzOffset(std::max(0, h - kArrowStep)); break;
        case Qt::Key_Right: imDraw->SetHorzOffset(h + kArrowStep); break;
        case Qt::Key_Up: imDraw->SetVertOffset(std::max(0, v - kArrowStep)); break;
        case Qt::Key_Down: imDraw->SetVertOffset(v + kArrowStep); break;
        case Qt::Key_PageUp: imDraw->SetVertOffset(std::max(0, v - kPageStep)); break;
        case Qt::Key_PageDown: imDraw->SetVertOffset(v + kPageStep); break;
        case Qt::Key_Home:
            imDraw->SetHorzOffset(0);
            imDraw->SetVertOffset(0);
            break;
        // Goes to the bottom and leaves the horizontal offset alone. A picture lower than one page
        // step gives 0.
        case Qt::Key_End: imDraw->SetVertOffset(std::max(0, PictureHeight() - kPageStep)); break;
        default: return;
    }
    imDraw->viewport()->update();
}

// The milliseconds are those of the last drawing, so this is called after a redraw. Without a row
// the title stays as it was.
void TfmDrawDedar::UpdateCaption() {
    if (!row_.HasRow()) return;
    setWindowTitle(QStringLiteral("Эскиз №%1 от %2 (%3 мс)")
                       .arg(row_.DocN())
                       .arg(row_.DocDate().toString(QStringLiteral("dd.MM.yyyy")))
                       .arg(model_->DrawTime));
}

void TfmDrawDedar::ShowMessages() {
    const QStringList& messages = model_->CalcMessages();
    // An empty text document still has one block, so an empty panel is counted as 0 by hand.
    // Counted as 1, it would equal a list with a single message, and that message would not be
    // shown.
    const int lines = meMessages->toPlainText().isEmpty() ? 0 : meMessages->document()->blockCount();
    if (messages.isEmpty() || messages.size() == lines) return;
    meMessages->setPlainText(messages.join(u'\n'));
    meMessages->show();
}

// Empties the model's list as well as the panel; otherwise the next ShowMessages would find 0
// lines against the old messages and bring them back.
void TfmDrawDedar::HideMessages() {
    meMessages->hide();
    meMessages->clear();
    model_->CalcMessages().clear();
}

// ---- commands

void TfmDrawDedar::SaveExecute() {
    if (row_.Save(*model_) != TSketchSave::Saved) return;
    paSaved->setText(QStringLiteral("Сохранено в %1").arg(QTime::currentTime().toString(QStringLiteral("H:mm:ss"))));
    if (QAction* item = atbStat->findChild<QAction*>(QStringLiteral("paSavedItem"))) item->setVisible(true);
}

// The question goes through the replaceable AskFile. Without one the answer is an empty name,
// which callers treat like a cancelled dialog.
QString TfmDrawDedar::askXmlFile(bool save, const QString& name, const QString& suffix) {
    return AskFile ? AskFile(save, kXmlFilter, name, suffix) : QString();
}

// The chosen name is not remembered, so a later SaveToFileExecute still goes to the file loaded
// last.
void TfmDrawDedar::SaveAsExecute() {
    const QString file = askXmlFile(true, QString(), QStringLiteral(".txt"));
    if (!file.isEmpty()) model_->SaveToXMLFile(file);
}

void TfmDrawDedar::SaveToFileExecute() {
    // After a file was loaded in this run, the model goes back to that file.
    if (LastXmlFileName().isEmpty()) SaveAsExecute();
    else model_->SaveToXMLFile(LastXmlFileName());
}

void TfmDrawDedar::LoadFromFileExecute() {
    const QString file = askXmlFile(false, LastXmlFileName(), QStringLiteral(".txt"));
    if (file.isEmpty()) return;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        ShowError(QStringLiteral("Файл %1 не открыт: %2").arg(file, in.errorString()));
        return;
    }
    try {
        // A file that cannot be read leaves the model as it was; what a partial read skipped
        // is shown by the reader.
        LoadSketchText(*model_, in.readAll());
        // Reached only when the text was read without an exception, so a file that failed does not
        // become the target of the next save.
        LastXmlFileName() = file;
    } catch (const ESketchError& e) {
        ShowError(QStringLiteral("Файл %1 не прочитан: %2").arg(file, e.message()));
    }
    // Runs after a failure too: the box shows the scale the model now has, whether that is the new
    // one or the old.
    ceMasht->setValue(model_->Mashtab());
    UpdateCaption();
}

// The bars are filled again however the dialog was closed, so they match the layouts it leaves
// behind.
void TfmDrawDedar::CustomizeExecute() {
    TCustomizeBarsDlg dialog(amDrawDedar, QLatin1String(kDrawMenuBar), this);
    dialog.exec();
    RenderBars();
}

// An installed hook decides alone; the user's right to change the system books counts only without
// one.
bool TfmDrawDedar::MayEditScriptCache() const {
    if (DrawDedarHooks().MayEditScriptCache) return DrawDedarHooks().MayEditScriptCache();
    return User_Sets().security.canChangeSystemBooks;
}

void TfmDrawDedar::ClearCasheScriptExecute() {
    if (MayEditScriptCache()) CasheScript().Clear();
}

void TfmDrawDedar::SaveCasheScriptExecute() {
    if (!MayEditScriptCache()) return;
    const QString file = askXmlFile(true, QString(), QStringLiteral(".xml"));
    if (file.isEmpty()) return;
    try {
        CasheScript().SaveToFile(file);
    } catch (const EXMLException& e) {
        ShowError(e.message());
    }
}

void TfmDrawDedar::LoadCasheScriptExecute() {
    if (!MayEditScriptCache()) return;
    const QString file = askXmlFile(false, QString(), QStringLiteral(".xml"));
    if (file.isEmpty()) return;
    try {
        // A report that is not clean means the reader came through but has something to tell, so
        // it is shown; a file that cannot be read at all arrives as an exception below.
        const XMLReadReport report = CasheScript().LoadFromFile(file);
        if (!report.clean()) ShowError(report.text());
    } catch (const EXMLException& e) {
        ShowError(e.message());
    }
}

// The tests run from left to right, so the row is looked at only after the dialog has been
// accepted. The date, SKIDKA and KOEFNACENK then go from the row into the model.
void TfmDrawDedar::ZakazExecute() {
    if (!DrawDedarHooks().ZakazShkafs || !DrawDedarHooks().ZakazShkafs(*this) || !row_.HasRow()) return;
    const TSQLClientDataSet& zakaz = row_.itZakaz;
    model_->ModelDate = row_.DocDate();
    model_->SetSkidkaZakaz(zakaz.FieldByName(QStringLiteral("SKIDKA")).AsFixed());
    model_->SetKoefNacenk(zakaz.FieldByName(QStringLiteral("KOEFNACENK")).AsFixed());
}

void TfmDrawDedar::ProverkExecute() {
    model_->CheckModel();
    ShowMessages();
}

void TfmDrawDedar::RedrawAllExecute() {
    model_->RedrawAll();
    UpdateCaption();
}

// Drops the changes by reloading the model from the row, then brings the scale box and caption in
// line with what was loaded.
void TfmDrawDedar::CancelExecute() {
    row_.CancelAndReload(*model_);
    ceMasht->setValue(model_->Mashtab());
    UpdateCaption();
}

// The action means black and white while the model stores coloured, hence the negation: Colored()
// going from true to false checks it. Setting the mark from the model keeps both in step even
// after the action's own toggle on a click.
void TfmDrawDedar::BlackExecute() {
    model_->SetColored(!model_->Colored());
    Action(QStringLiteral("aBlackAndWhite"))->setChecked(!model_->Colored());
    model_->RedrawAll();
    UpdateCaption();
}

void TfmDrawDedar::EditChertExecute() {
    // The model's flag decides, and the action's mark is set from it afterwards; ManyElemsExecute
    // does the same.
    model_->EditChertMode = !model_->EditChertMode;
    Action(QStringLiteral("aEditRis"))->setChecked(model_->EditChertMode);
}

void TfmDrawDedar::ManyElemsExecute() {
    model_->ManyElemsMode = !model_->ManyElemsMode;
    Action(QStringLiteral("aManiElem"))->setChecked(model_->ManyElemsMode);
}

void TfmDrawDedar::clearSelectedTool() {
    // -1 stands for no command, for sections as well as for elements.
    model_->SetSectCommand(-1);
    model_->SetElemCommand(-1);
    // Taking the default action away leaves the text, hint and picture the button had copied from
    // it, so they are cleared one by one below.
    sbSelElem->setDefaultAction(nullptr);
    sbSelElem->setText(QString());
    sbSelElem->setToolTip(QString());
    sbSelElem->setIcon(QIcon());
    if (QAction* item = atbStat->findChild<QAction*>(QStringLiteral("sbSelElemItem"))) item->setVisible(false);
}

// The caption is updated in case the options caused a redraw with a new drawing time.
void TfmDrawDedar::OptionsExecute() {
    ShowOptions(*model_);
    UpdateCaption();
    if (model_->ViewTextModel()) TfmModelView::OpenFor(*this);  // the open view, or a new one
}

// ---- the drawing

void TfmDrawDedar::ResizeBitmap(TModelDedar_ListCollection& model) {
    if (loadNotice_) loadNotice_->Tick();
    drawing_.ResizeBitmap(model);
    imDraw->PictureChanged();
}

void TfmDrawDedar::RedrawAll(TModelDedar_ListCollection& model) {
    if (loadNotice_) loadNotice_->Tick();
    drawing_.RedrawAll(model);
    imDraw->PictureChanged();
}

// Redraws the selection alone and does not tick the loading notice.
void TfmDrawDedar::RedrawSelection(TModelDedar_ListCollection& model) {
    drawing_.RedrawSelection(model);
    imDraw->PictureChanged();
}

// Messages that the drawing put into the model's list, such as errors of element scripts, reach
// the panel here.
void TfmDrawDedar::Redrawn(TModelDedar_ListCollection& model) {
    drawing_.Redrawn(model);
    ShowMessages();
}

QObject* TfmDrawDedar::DrawImage() { return imDraw; }

QObject* TfmDrawDedar::DrawCanvas() { return drawing_.Canvas(); }

void TfmDrawDedar::FillRectCoords(int x1, int y1, int x2, int y2) { drawing_.FillRectCoords(x1, y1, x2, y2); }

// 0 when there is no image, which the End key turns into an offset of 0.
int TfmDrawDedar::PictureHeight() const { return imDraw->Image() ? imDraw->Image()->height() : 0; }

// ---- showing and closing

void TfmDrawDedar::RestorePlacement() {
    // Every editor keeps one placement, under the window's own name.
    const QString numbered = objectName();
    setObjectName(kBaseName);
    TMDIChild::RestorePlacement();
    // The number comes back at once, so open editors stay distinguishable by name.
    setObjectName(numbered);
}

void TfmDrawDedar::FormShow() {
    const bool first = !shown_;
    if (first) {
        // The designed size, within the work area; a kept placement replaces it.
        shown_ = true;
        QSize size = kDesignSize;
        // Takes the smaller value of each dimension: a 1000 by 700 design in a 900 by 800 area
        // becomes 900 by 700.
        if (QWidget* area = Frame()->parentWidget()) size = size.boundedTo(area->size());
        Frame()->resize(size);
    }
    TMDIChild::FormShow();
    // The bars the layout file says were hidden, once; showing the window again (after
    // minimising it, say) keeps what the user chose since.
    if (first)
        for (QAction* item : std::as_const(toolsItems_))
            if (item->isEnabled()) item->setChecked(!amDrawDedar->HiddenBars.contains(item->objectName()));
    // Called directly because setChecked signals only a change: if no item changed above, nothing
    // else would have applied the visibility.
    applyBarVisibility();
    if (pcDedar->currentWidget() == tsModel) imDraw->setFocus();
}

// NoSaveQuestion is tested first, so a window without a usable row is not compared with it.
bool TfmDrawDedar::WouldAskToSave() const { return !NoSaveQuestion && row_.DiffersFromRow(*model_); }

// Answers whether the window may close. Nothing to save or a "no" lets it go, the latter dropping
// the changes; a "yes" depends on the save.
bool TfmDrawDedar::FormCloseQuery() {
    if (!WouldAskToSave()) return true;
    if (!AskYesNo(QStringLiteral("Сохранить данные?"), QStringLiteral("Выход"), DialogIcon::Information)) return true;
    if (row_.Save(*model_) == TSketchSave::Saved) return true;
    // A save that did not happen keeps the window open with its changes; when nobody is there
    // to decide (an end by signal), the model goes into a recovery file and the window closes.
    if (!Dialogs().unattended()) return false;
    // An empty name means that no recovery file was written, and then the window stays.
    return !KeepRecoveryFile(*model_, row_.DocN(), row_.DocDate()).isEmpty();
}

void TfmDrawDedar::closeEvent(QCloseEvent* event) {
    // The model and its script host go with the window, and a script of the host may be
    // running under this event (a run handles window events as it goes): the script is
    // stopped, and the window closes once it has ended.
    if (TModelScriptHost* host = model_->ScriptHost(); host && host->RunInProgress()) {
        event->ignore();
        closeAfterScripts(*host);
        return;
    }
    // Starts as false, so if the question or the save breaks off with an error, the window stays
    // open with its changes.
    bool mayClose = false;
    GuardEvent([&] { mayClose = FormCloseQuery(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    TMDIChild::closeEvent(event);
}

// Asks the scripts to stop and polls until they have ended. Further attempts to close repeat the
// request but share the one timer.
void TfmDrawDedar::closeAfterScripts(TModelScriptHost& host) {
    host.StopRuns();
    if (closeAfterScripts_) return;
    closeAfterScripts_ = new QTimer(this);
    // The host is held by reference. It belongs to the model, and the timer is a child of this
    // window, so both end with the window.
    connect(closeAfterScripts_, &QTimer::timeout, this, [this, &host] {
        if (host.RunInProgress()) return;
        // deleteLater, because this code runs inside the timer's own signal. Clearing the pointer
        // lets a later close start a new wait.
        closeAfterScripts_->deleteLater();
        closeAfterScripts_ = nullptr;
        // A close that is refused after all (a save that failed) leaves the scripts running.
        host.ResumeRuns();
        // Starts the closing again from the top, this time with no run in progress, so the
        // question about saving is asked now.
        Frame()->close();
    });
    closeAfterScripts_->start(kCloseRetryMs);
}

void TfmDrawDedar::FormClose() {
    // The shared base name again, under which RestorePlacement looks for the placement when the
    // next editor opens.
    setObjectName(kBaseName);
    // The layout goes where the program keeps its files; a failed write never keeps the window.
    amDrawDedar->HiddenBars.clear();
    // Rebuilt from the unchecked items before the layout is written; FormShow reads the same names
    // when it sets the items of a new window.
    for (QAction* item : std::as_const(toolsItems_))
        if (!item->isChecked()) amDrawDedar->HiddenBars << item->objectName();
    GuardEvent([this] { SaveComponentToDfm(LayoutFile(), amDrawDedar, 1); });
    // Each step has a guard of its own, so a failure in one does not keep the following ones from
    // running.
    GuardEvent([] {
        if (Firm_Dedar_Sets().CachedScripts) SaveScriptCache(Firm_Dedar_Sets());
    });
    // Ends an edit still pending in the row before the base class finishes the closing.
    GuardEvent([this] {
        if (row_.itZakaz.Active()) row_.itZakaz.CheckBrowseMode();
    });
    TMDIChild::FormClose();
}
