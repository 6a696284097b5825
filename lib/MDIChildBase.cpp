#include "lib/MDIChildBase.h"

#include "lib/AppConsts.h"
#include "lib/AppShell.h"
#include "lib/LangConteiner.h"
#include "lib/Skin.h"
#include "platform/base/Abort.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <cstring>
#include <utility>

TMDIChildBase::Flags& TMDIChildBase::PendingFlags() {
    thread_local Flags flags;
    return flags;
}

TMDIChildBase::TMDIChildBase(QWidget* owner) : QWidget(owner) {
    const Flags flags = std::exchange(PendingFlags(), Flags{});
    maniWin_ = flags.maniWin;
    notChildWin_ = flags.notChildWin;
    NoSkinCreate = flags.noSkinCreate;
    // An owner makes the window stay over it and go with it; it is still a window of its own.
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("MDI Child"));
    setFont(QFont(QStringLiteral("Arial")));
    // The application's colours, painted by the window itself: not the main window's dark work
    // area showing through its frame.
    setPalette(ApplicationPalette());
    setAutoFillBackground(true);
    lang_ = new TRegConteinerLang(this);
}

TMDIChildBase::~TMDIChildBase() = default;

TMDIChildBase* TMDIChildBase::FindOpenWindow(const char* className) {
    QMdiArea* area = MainMdiArea();
    if (!area) return nullptr;
    TMDIChildBase* found = nullptr;
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
        auto* window = qobject_cast<TMDIChildBase*>(sub->widget());
        if (window && !window->closing_ && std::strcmp(window->metaObject()->className(), className) == 0)
            found = window;
    }
    return found;
}

TMDIChildBase* TMDIChildBase::BringToFront(const char* className) {
    TMDIChildBase* open = FindOpenWindow(className);
    if (!open) return nullptr;
    if (QMdiSubWindow* sub = open->SubWindow()) MainMdiArea()->setActiveSubWindow(sub);
    open->setFocus();
    return open;
}

void TMDIChildBase::FinishCreate() {
    if (objectName().isEmpty()) {
        // Named as the class without its "T", as instances are: TfmCalendar -> fmCalendar.
        QString name = QString::fromLatin1(metaObject()->className());
        setObjectName(name.startsWith(u'T') ? name.mid(1) : name);
    }
    OpenData();
    if (!notChildWin_) AttachToMdiArea();
    BuildSkin();
}

void TMDIChildBase::AttachToMdiArea() {
    QMdiArea* area = MainMdiArea();
    if (!area) {  // no main window: the window shows on its own
        show();
        return;
    }
    // The size the window asked for in its constructor; a frame would otherwise take the
    // size its contents hint at, too small for most books and journals.
    const QSize asked = testAttribute(Qt::WA_Resized) ? size() : QSize();
    QMdiSubWindow* sub = area->addSubWindow(this);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    if (asked.isValid()) {
        // The frame's border and title bar, measured as what lies around the area the window
        // is laid out in (a window of fixed width keeps its width whatever the frame gives it,
        // so its own size would not show them).
        sub->resize(asked);
        QLayout* frame = sub->layout();
        if (frame) frame->activate();
        const QSize inner = frame ? frame->contentsRect().size() : size();
        sub->resize(asked + sub->size() - inner);
    }
    // A window that closes itself takes its frame along.
    connect(this, &QObject::destroyed, sub, &QObject::deleteLater);
    connect(sub, &QMdiSubWindow::aboutToActivate, this, [this] { GuardEvent([this] { FormActivate(); }); });
    sub->show();
}

void TMDIChildBase::OpenData() { DoOpenData(); }

QMdiSubWindow* TMDIChildBase::SubWindow() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

QWidget* TMDIChildBase::Frame() {
    QMdiSubWindow* sub = SubWindow();
    return sub ? static_cast<QWidget*>(sub) : this;
}

void TMDIChildBase::Park() {
    if (parked_) return;
    parked_ = true;
    if (QMdiSubWindow* sub = SubWindow()) {
        QWidget* keeper = sub->mdiArea() ? sub->mdiArea()->window() : nullptr;
        sub->setWidget(nullptr);  // the window leaves its frame, which goes
        sub->deleteLater();
        setParent(keeper, windowFlags() | Qt::Window);
    }
    hide();
}

void TMDIChildBase::Unpark() {
    if (!parked_) {
        QMdiSubWindow* sub = SubWindow();
        if (sub && MainMdiArea()) MainMdiArea()->setActiveSubWindow(sub);
        setFocus();
        return;
    }
    parked_ = false;
    if (!notChildWin_) AttachToMdiArea();
    show();  // hidden on purpose when parked: its frame's showing does not show it
}

// ---- skins

void TMDIChildBase::BuildSkin() {
    if (!AppsServices()) return;
    if (!NoSkinCreate && CurrentSkinFile().isEmpty()) NoSkinCreate = true;
    if (NoSkinCreate) return;
    skinBuilt_ = false;
    hasSkin_ = true;
    RefreshSkin();
}

void TMDIChildBase::RefreshSkin() {
    if (!hasSkin_) return;
    ApplySkin(*this);
    // The fast work mode repaints the whole window by growing it a pixel.
    if (User_Sets().mode == kFastMode) Frame()->resize(Frame()->width(), Frame()->height() + 1);
    skinBuilt_ = true;
}

// ---- base handlers

void TMDIChildBase::FormShow() {
    // The saved placement is restored once, when the window is made: maximising, minimising
    // and restoring show the window again, and must not put it back into its saved state.
    if (!placementRestored_) {
        placementRestored_ = true;
        RestorePlacement();
    }
    if (skinBuilt_) RefreshSkin();
    if (lang_) lang_->RegisterForm();
}

void TMDIChildBase::FormClose() {
    SavePlacement();
    delete lang_;
    lang_ = nullptr;
}

void TMDIChildBase::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Restoring the frame's state shows the window again inside FormShow: once is enough.
    if (event->spontaneous() || inFormShow_) return;
    inFormShow_ = true;
    GuardEvent([this] { FormShow(); });
    inFormShow_ = false;
}

void TMDIChildBase::closeEvent(QCloseEvent* event) {
    // A placement that cannot be saved never keeps the window open.
    GuardEvent([this] { FormClose(); });
    closing_ = true;
    if (modalResult_ == mrNone) modalResult_ = mrCancel;
    event->accept();
    emit Closed();
}

void TMDIChildBase::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isWindow() && isActiveWindow())
        GuardEvent([this] { FormActivate(); });
}

// ---- modal use

void TMDIChildBase::SetModalResult(int result) {
    modalResult_ = result;
    if (result != mrNone) close();
}

int TMDIChildBase::ShowModal() {
    modalResult_ = mrNone;
    setWindowModality(Qt::ApplicationModal);
    // Centred on the window it belongs to (its owner's, else the main window); a saved
    // placement, restored as it shows, wins.
    QWidget* over = parentWidget() ? parentWidget()->window() : MainMdiArea() ? MainMdiArea()->window() : nullptr;
    if (over && !isVisible()) {
        adjustSize();
        move(over->frameGeometry().center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
    QEventLoop loop;
    connect(this, &TMDIChildBase::Closed, &loop, &QEventLoop::quit);
    show();
    loop.exec(QEventLoop::DialogExec);
    return modalResult_;
}

void TMDIChildBase::SetHelpCursor(bool on) {
    static bool shown = false;
    if (on == shown) return;
    shown = on;
    if (on)
        QGuiApplication::setOverrideCursor(Qt::WhatsThisCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}
