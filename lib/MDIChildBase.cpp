#include "lib/MDIChildBase.h"

#include "lib/AppConsts.h"
#include "lib/AppShell.h"
#include "lib/ChildActivation.h"
#include "lib/LangConteiner.h"
#include "lib/Skin.h"
#include "platform/base/Abort.h"
#include "platform/base/SaveQuietly.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <algorithm>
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
    const QPointer<QWidget> owner = parentWidget();
    QMdiSubWindow* sub = area->addSubWindow(this);
    TChildActivation::Of(*area).SetOpener(*sub, owner);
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
        if (sub->mdiArea()) TChildActivation::Of(*sub->mdiArea()).ChildClosing(*sub);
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
    SaveQuietly("the window's placement", [this] { SavePlacement(); });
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
    // What a window does as it closes never keeps it open.
    GuardEvent([this] { FormClose(); });
    closing_ = true;
    if (modalResult_ == mrNone) modalResult_ = mrCancel;
    event->accept();
    // The window that opened this one gets the focus back, not the next one Qt would take.
    if (QMdiSubWindow* sub = SubWindow(); sub && sub->mdiArea()) TChildActivation::Of(*sub->mdiArea()).ChildClosing(*sub);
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
    if (!isVisible()) {
        if (!testAttribute(Qt::WA_Resized)) adjustSize();
        // A framed window centred on the window that opened it; of a saved placement only the
        // size is taken (a chooser's class keeps the place of its child window in the work
        // area, which means nothing on the screen).
        if (!placementRestored_) {
            placementRestored_ = true;
            GuardEvent([this] { RestorePlacement(); });
        }
        CentreOn(*this, parentWidget() ? parentWidget() : MainMdiArea() ? MainMdiArea()->window() : nullptr);
    }
    const QPointer<QWidget> opener = parentWidget();
    QEventLoop loop;
    connect(this, &TMDIChildBase::Closed, &loop, &QEventLoop::quit);
    show();
    loop.exec(QEventLoop::DialogExec);
    // The window that opened this one is active again, its own child window in front.
    if (opener) {
        if (QMdiSubWindow* sub = ChildWindowOf(opener); sub && sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
        opener->window()->activateWindow();
    }
    return modalResult_;
}

void TMDIChildBase::CentreOn(QWidget& window, const QWidget* over) {
    if (!over) return;
    // The opener's place on the screen: its frame for a window of its own, its frame in the
    // work area for a child window.
    const QWidget* frame = over;
    while (!frame->isWindow() && !qobject_cast<const QMdiSubWindow*>(frame) && frame->parentWidget())
        frame = frame->parentWidget();
    const QRect target = frame->isWindow() ? frame->frameGeometry()
                                           : QRect(frame->mapToGlobal(QPoint(0, 0)), frame->size());
    QRect placed(QPoint(0, 0), window.size());
    placed.moveCenter(target.center());
    if (const QScreen* screen = over->screen()) {
        const QRect room = screen->availableGeometry();
        placed.moveLeft(std::clamp(placed.left(), room.left(), std::max(room.left(), room.right() + 1 - placed.width())));
        placed.moveTop(std::clamp(placed.top(), room.top(), std::max(room.top(), room.bottom() + 1 - placed.height())));
    }
    window.move(placed.topLeft());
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
