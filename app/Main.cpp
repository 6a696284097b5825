/*
 * Builds the program's main window around an MDI area and keeps it current with two timers. A
 * zero-delay timer starts the login once the event loop runs, and a half-second timer refreshes
 * the period, the clock, the shortcuts and the child window buttons. Look and music flow from the
 * shared DesktopSettings() through ApplyDesktop, and changes made here go back into that object so
 * that SaveDesktop can store them. Closing passes through closeEvent, which asks, saves placement
 * and desktop, then closes the children; a refusal at the question or by a child keeps the window
 * open.
 */
#include "app/Main.h"

#include "app/ActionBarColors.h"
#include "app/DatePeriod.h"
#include "app/ExceptionText.h"
#include "app/FoneMusic.h"
#include "app/KeyRouter.h"
#include "app/ProgramIcon.h"
#include "app/SelectDate.h"
#include "app/SkinData.h"
#include "lib/AppConsts.h"
#include "lib/AppShell.h"
#include "lib/DesktopOpen.h"
#include "lib/LangConteiner.h"
#include "lib/Skin.h"
#include "lib/VMess.h"
#include "lib/WholeFile.h"
#include "lib/WorkPeriod.h"
#include "lib/store/Ini_SaveLoad_DB.h"
#include "platform/base/Abort.h"
#include "platform/base/DialogService.h"
#include "platform/base/FormatSettings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSettings>
#include <QSet>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

namespace {

// The status timer's period: short enough that the panels follow the user at once.
constexpr int kStatusIntervalMs = 500;
// A minimum, not a fixed width: the panel holds two ten-character dates and a hyphen, 21
// characters, and may grow when the font needs more.
constexpr int kDatePeriodWidth = 120;

// The guarded pointer turns null by itself when the form is destroyed, so nobody has to clear it
// and MainForm() cannot return a dangling address.
QPointer<TMainForm>& TheMainForm() {
    static QPointer<TMainForm> form;
    return form;
}

// TColor holds red in the lowest byte, the reverse of the usual RGB order: 0xFF8000 gives red
// 0x00, green 0x80 and blue 0xFF. Bits above the third byte are dropped.
QColor ToQColor(TColor color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

// Qt's pattern needs capital MM for the month, unlike the lower-case mm in the AppFormatSettings
// strings that the constructor sets.
QString ShortDate(const QDate& date) { return date.toString(QStringLiteral("dd.MM.yyyy")); }


}  // namespace

// The signal goes out on the press, not the release, and for the left button only, so a right
// click stays free for the bar's context menu.
void TStatusPanel::mousePressEvent(QMouseEvent* event) {
    QLabel::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) emit clicked();
}

// Null before the form is constructed and again after it is gone; callers have to check.
TMainForm* MainForm() { return TheMainForm(); }

// The order of the steps matters. CreateStatusBar puts acSetWorkDesk into a menu, so the actions
// must exist first; CreateCaptionButtons needs the menu bar; LoadDesktop colours the bars and the
// MDI area and uses the skin data; the closing rteStatTimer call touches all of them.
TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MainForm"));
    // An accepted close also deletes the form, so it must live on the heap and must not be used
    // after the event loop has processed that deletion.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(QFont(QStringLiteral("Arial"), 8));
    TheMainForm() = this;
    // Every window of the program, child windows included, shows the program's icon.
    QApplication::setWindowIcon(ProgramIcon());
    setWindowIcon(ProgramIcon());

    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(mdiArea);
    SetMainMdiArea(mdiArea);
    // Clicks on the empty desk reach the area's viewport, not the area itself, so the filter has
    // to sit there.
    mdiArea->viewport()->installEventFilter(this);

    ActionMainMenuBar1 = new QMenuBar(this);
    ActionMainMenuBar1->setObjectName(QStringLiteral("ActionMainMenuBar1"));
    ActionMainMenuBar1->installEventFilter(this);
    setMenuBar(ActionMainMenuBar1);
    ActionToolBar4 = addToolBar(QStringLiteral("ActionToolBar4"));
    ActionToolBar4->setObjectName(QStringLiteral("ActionToolBar4"));

    CreateActions();
    CreateStatusBar();
    CreateCaptionButtons();
    KeyRouter = new TKeyRouter(this);
    // Lets the router have clashing child shortcuts removed on the spot; a child opened since the
    // last tick may still hold a key that the main menu owns.
    KeyRouter->BeforeShortcut = [this] { UpdateActionStates(); };

    rteBoot = new QTimer(this);
    rteBoot->setSingleShot(true);
    // With a zero interval the timer fires at the first pass of the event loop, so the login
    // dialog does not run inside the constructor, on a half-built form.
    rteBoot->setInterval(0);
    connect(rteBoot, &QTimer::timeout, this, [this] { GuardEvent([this] { rteBootTimer(); }); });
    rteStat = new QTimer(this);
    rteStat->setInterval(kStatusIntervalMs);
    connect(rteStat, &QTimer::timeout, this, [this] { GuardEvent([this] { rteStatTimer(); }); });
    // The buttons follow a child at once too, not only at the next tick.
    connect(mdiArea, &QMdiArea::subWindowActivated, this, [this] { UpdateChildButtons(); });

    // FormCreate: the shared skin data (the shared module's, else our own), the formats, the
    // working date and period, the desktop settings.
    if (!AppsServices()) {
        // The form keeps ownership and hands out only a raw pointer, which the destructor must
        // therefore withdraw.
        ownSkinData_ = std::make_unique<TSkinData>();
        SetAppsServices(ownSkinData_.get());
    }
    AppFormatSettings().dateSeparator = QLatin1Char('.');
    AppFormatSettings().shortDateFormat = QStringLiteral("dd.mm.yyyy");
    AppFormatSettings().longDateFormat = QStringLiteral("dd.mm.yyyy");
    System_Sets().workDate = QDate::currentDate();
    InitPeriodDates();
    LoadDesktop();

    rteBoot->start();
    rteStat->start();
    // Fills the panels now; the first regular tick comes only after 500 ms.
    rteStatTimer();
}

TMainForm::~TMainForm() {
    // The area's windows go with it after this destructor: its activation signal must no
    // longer reach a form that is already half destroyed.
    mdiArea->disconnect(this);
    // Withdrawn only when it is still our own object: skin data installed by someone else must
    // stay registered when this form goes.
    if (ownSkinData_ && AppsServices() == ownSkinData_.get()) SetAppsServices(nullptr);
    SetMainMdiArea(nullptr);
}

// The helper gives each action its object name, category, key and hint. The hint is the caption
// without its mnemonic mark, so "&Открыть" is shown as "Открыть".
void TMainForm::CreateActions() {
    auto make = [this](QAction*& action, const char* name, const QString& category, const QString& caption,
                       const QKeySequence& shortcut = {}) {
        action = new QAction(caption, this);
        action->setObjectName(QLatin1String(name));
        action->setProperty("Category", category);
        action->setShortcut(shortcut);  // shown by the menu entry that executes it, which owns the key
        action->setStatusTip(QString(caption).remove(u'&'));
    };
    const QString file = QStringLiteral("Файл"), help = QStringLiteral("Помощь");
    const QString keys = QStringLiteral("Клавиатура"), lang = QStringLiteral("Перевод");
    make(acFileLogin, "acFileLogin", file, QStringLiteral("Войти под другим именем"), QKeySequence(QStringLiteral("Ctrl+A")));
    make(acFileNew, "acFileNew", file, QStringLiteral("&Новый"), QKeySequence::New);
    make(acFileOpen, "acFileOpen", file, QStringLiteral("&Открыть"), QKeySequence::Open);
    make(acDataSetExportToExcel, "acDataSetExportToExcel", QStringLiteral("Источник данных"), QStringLiteral("Excel"));
    make(acInformSendMail, "acInformSendMail", help, QStringLiteral("&Послать письмо"));
    make(acInformInternet, "acInformInternet", help, QStringLiteral("&Интернет страница"));
    make(acInformAbout, "acInformAbout", help, QStringLiteral("&О разработчике..."));
    make(acKeyRU, "acKeyRU", keys, QStringLiteral("Русский"), QKeySequence(QStringLiteral("Ctrl+R")));
    make(acKeyEn, "acKeyEn", keys, QStringLiteral("Английский"), QKeySequence(QStringLiteral("Ctrl+E")));
    make(acKeyUk, "acKeyUk", keys, QStringLiteral("Украинский"), QKeySequence(QStringLiteral("Ctrl+U")));
    make(acSetWorkDesk, "acSetWorkDesk", file, QStringLiteral("Настройка рабочего стола"));
    make(acTranslateWin, "acTranslateWin", lang, QStringLiteral("Перевод"));
    make(acSelectLang, "acSelectLang", lang, QStringLiteral("Выбор языка"));
    make(acSetsMenu, "acSetsMenu", QStringLiteral("Настройки"), QStringLiteral("Настройка меню"));

    connect(acFileLogin, &QAction::triggered, this, [this] { GuardEvent([this] { acFileLoginExecute(); }); });
    connect(acInformSendMail, &QAction::triggered, this, [] { OpenWithDesktop(QUrl(ContactMail), ContactMail); });
    connect(acInformInternet, &QAction::triggered, this, [] { OpenWithDesktop(QUrl(ContactPage), ContactPage); });
    connect(acKeyRU, &QAction::triggered, this, [] { SetKeyboardRus(); });
    connect(acKeyEn, &QAction::triggered, this, [] { SetKeyboardEng(); });
    connect(acKeyUk, &QAction::triggered, this, [] { SetKeyboardUkr(); });
    connect(acSetWorkDesk, &QAction::triggered, this, [this] { GuardEvent([this] { acSetWorkDeskExecute(); }); });
    // Asked once, here: a desktop dialog installed after the form was constructed does not enable
    // the entry.
    acSetWorkDesk->setEnabled(bool(DesktopDialog()));
    // Entries that do nothing in this system stay for the menu layout, disabled.
    for (QAction* idle : {acFileNew, acFileOpen, acDataSetExportToExcel, acTranslateWin, acSelectLang, acSetsMenu})
        idle->setEnabled(false);
}

// Listed by hand in the order of CreateActions; an action added there has to be added here as well
// to be part of the list.
QList<QAction*> TMainForm::alMenu() const {
    return {acFileLogin, acFileNew, acFileOpen, acDataSetExportToExcel, acInformSendMail, acInformInternet,
            acInformAbout, acKeyRU, acKeyEn, acKeyUk, acSetWorkDesk, acTranslateWin, acSelectLang, acSetsMenu};
}

// The parent owns the button and places it, while the handler is called on this form. That lets
// the status bar and the menu corner share the same three handlers.
QToolButton* TMainForm::MakeChildButton(QWidget* parent, QStyle::StandardPixmap icon, const QString& hint,
                                        void (TMainForm::*handler)()) {
    auto* button = new QToolButton(parent);
    button->setIcon(style()->standardIcon(icon));
    button->setAutoRaise(true);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    connect(button, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
    return button;
}

void TMainForm::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("Panel3"));
    bar->setSizeGripEnabled(false);
    // The bar keeps the standard light colours whatever the window's own colour, so that the
    // period and the clock stay readable.
    QPalette standard = QApplication::palette(bar);
    // Assigning a role the colour it already has still marks it as explicitly set, and Qt passes a
    // parent's palette down only into roles that are not marked.
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::ToolTipBase, QPalette::ToolTipText})
        standard.setColor(role, standard.color(role));  // set, so that the window's own do not pass down
    bar->setPalette(standard);
    bar->setAutoFillBackground(true);
    paHelp = new QLabel(bar);
    paHelp->setObjectName(QStringLiteral("paHelp"));
    paHelp->setToolTip(QStringLiteral("Подсказка"));
    // The stretch factor gives the hint all the width that the permanent panels on the right leave
    // over.
    bar->addWidget(paHelp, 1);

    paChildButtons = new QWidget(bar);
    paChildButtons->setObjectName(QStringLiteral("paChildButtons"));
    auto* row = new QHBoxLayout(paChildButtons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    sbMinimizeChild = MakeChildButton(paChildButtons, QStyle::SP_TitleBarMinButton,
                                      QStringLiteral("Свернуть\r\nдочернее окно"), &TMainForm::cbMinimizeClick);
    sbRestoreChild = MakeChildButton(paChildButtons, QStyle::SP_TitleBarNormalButton,
                                     QStringLiteral("Распахнуть/Восстановить \r\nдочернее окно"),
                                     &TMainForm::cbRestoreChildClick);
    sbCloseChild = MakeChildButton(paChildButtons, QStyle::SP_TitleBarCloseButton,
                                   QStringLiteral("Закрыть \r\nдочернее окно"), &TMainForm::cbCloseChildClick);
    for (QToolButton* b : {sbMinimizeChild, sbRestoreChild, sbCloseChild}) row->addWidget(b);
    // Stays hidden until UpdateChildButtons finds a maximised child.
    paChildButtons->hide();
    bar->addPermanentWidget(paChildButtons);

    paDatePeriod = new TStatusPanel(bar);
    paDatePeriod->setObjectName(QStringLiteral("paDatePeriod"));
    paDatePeriod->setToolTip(QStringLiteral("Рабочий \r\nпериод"));
    paDatePeriod->setStatusTip(paDatePeriod->toolTip());
    paDatePeriod->setMinimumWidth(kDatePeriodWidth);
    paDatePeriod->setAlignment(Qt::AlignCenter);
    connect(paDatePeriod, &TStatusPanel::clicked, this, [this] { GuardEvent([this] { paDatePeriodClick(); }); });
    bar->addPermanentWidget(paDatePeriod);

    Clock1 = new TStatusPanel(bar);
    Clock1->setObjectName(QStringLiteral("Clock1"));
    Clock1->setToolTip(QStringLiteral("Часы"));
    Clock1->setStatusTip(Clock1->toolTip());
    connect(Clock1, &TStatusPanel::clicked, this, [this] { GuardEvent([this] { Clock1Click(); }); });
    bar->addPermanentWidget(Clock1);

    pmDeskTop = new QMenu(this);
    pmDeskTop->setObjectName(QStringLiteral("pmDeskTop"));
    pmDeskTop->addAction(acSetWorkDesk);
    // Makes Qt emit the signal connected below instead of handling the menu itself. The signal's
    // position is relative to the bar, hence the mapping to screen coordinates for popup.
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(bar, &QWidget::customContextMenuRequested, this,
            [this, bar](const QPoint& at) { pmDeskTop->popup(bar->mapToGlobal(at)); });

    pmTray = new QMenu(this);
    pmTray->setObjectName(QStringLiteral("pmTray"));
    pmTray->addAction(QStringLiteral("Развернуть"), this, [] { ShowNotInVersion(); })->setObjectName(QStringLiteral("miMuse"));
    pmTray->addSeparator();
    // Goes through closeEvent like any other close, so the question is asked and the settings are
    // saved here too.
    pmTray->addAction(QStringLiteral("Выход"), this, &QWidget::close)->setObjectName(QStringLiteral("miExit"));
}

// A second set of the buttons in the status bar, placed in the menu bar's right corner, where Qt
// would put its own for a maximised child. UpdateChildButtons shows and hides both sets together.
void TMainForm::CreateCaptionButtons() {
    captionButtons = new QWidget(ActionMainMenuBar1);
    captionButtons->setObjectName(QStringLiteral("captionButtons"));
    auto* row = new QHBoxLayout(captionButtons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    cbMinimize = MakeChildButton(captionButtons, QStyle::SP_TitleBarMinButton, QString(), &TMainForm::cbMinimizeClick);
    cbRestoreChild = MakeChildButton(captionButtons, QStyle::SP_TitleBarNormalButton, QString(),
                                     &TMainForm::cbRestoreChildClick);
    cbCloseChild = MakeChildButton(captionButtons, QStyle::SP_TitleBarCloseButton, QString(),
                                   &TMainForm::cbCloseChildClick);
    for (QToolButton* b : {cbMinimize, cbRestoreChild, cbCloseChild}) {
        b->setObjectName(b == cbMinimize ? QStringLiteral("cbMinimize")
                         : b == cbRestoreChild ? QStringLiteral("cbRestoreChild") : QStringLiteral("cbCloseChild"));
        row->addWidget(b);
    }
    ActionMainMenuBar1->setCornerWidget(captionButtons, Qt::TopRightCorner);
    captionButtons->hide();
}

// ---- status

void TMainForm::rteBootTimer() { acFileLoginExecute(); }

// Besides the timer, the constructor and the period dialog's handler call this directly, so that a
// change is visible at once.
void TMainForm::rteStatTimer() {
    UpdateActionStates();
    paDatePeriod->setText(ShortDate(PeriodDateFrom) + u'-' + ShortDate(PeriodDateTo));
    Clock1->setText(QTime::currentTime().toString(QStringLiteral("H:mm:ss")));
    UpdateChildButtons();
}

void TMainForm::UpdateActionStates() { TameChildFrames(); }

// Qt gives each child window's system menu shortcuts of its own. When the main menu or a toolbar
// has the same key, Qt finds it ambiguous and triggers neither, so the child's copy is taken away.
// If a child's entry had Ctrl+W and Ctrl+F4 and the menu owned Ctrl+W, only Ctrl+F4 would remain.
// A key taken away is not given back later.
void TMainForm::TameChildFrames() {
    QSet<QKeySequence> owned;
    auto collect = [&](const QList<QAction*>& actions) {
        for (QAction* a : actions)
            for (const QKeySequence& k : a->shortcuts()) owned.insert(k);
    };
    // The search is recursive, so nested submenus count; the toolbar search below likewise reaches
    // bars inside child windows.
    for (QMenu* menu : ActionMainMenuBar1->findChildren<QMenu*>()) collect(menu->actions());
    for (QToolBar* bar : findChildren<QToolBar*>()) collect(bar->actions());
    for (QMdiSubWindow* sub : mdiArea->subWindowList()) {
        // A child window can be without a system menu.
        if (!sub->systemMenu()) continue;
        for (QAction* a : sub->systemMenu()->actions()) {
            QList<QKeySequence> keys = a->shortcuts();
            // The list is written back only when a key was really removed, so the repeated ticks
            // do not keep changing the actions.
            if (keys.removeIf([&](const QKeySequence& k) { return owned.contains(k); }) > 0) a->setShortcuts(keys);
        }
    }
}

// The current window, unlike the active one, remains set while another application has the focus,
// so the buttons do not lose their child then.
QMdiSubWindow* TMainForm::ActiveChild() const { return mdiArea->currentSubWindow(); }

// Brings both button sets in line with the current child: shown while it is maximised, hidden
// otherwise. Called by the tick, by child activation, by the button handlers and after Qt inserts
// widgets into the menu bar; repeated calls do no harm.
void TMainForm::UpdateChildButtons() {
    // Qt puts buttons of its own into the main menu for a maximised child: ours stand there.
    RemoveQtChildControls();
    QMdiSubWindow* active = ActiveChild();
    if (!active) {
        // With children open but none current, the buttons stay as they are; only an empty area
        // hides them.
        if (!mdiArea->subWindowList().isEmpty()) return;  // keeps the state, as with no active form
        captionButtons->hide();
        paChildButtons->hide();
        return;
    }
    const bool maximised = active->isMaximized();
    // isVisibleTo asks whether the buttons would show if the menu bar did, so the comparison also
    // works before the main window is on screen, when isVisible would be false. The caption set
    // stands for both, so they must be switched together.
    if (maximised == captionButtons->isVisibleTo(ActionMainMenuBar1)) return;
    captionButtons->setVisible(maximised);
    paChildButtons->setVisible(maximised);
}

// Qt's control classes are private, so they can be recognised only by the "QMdi::" prefix of their
// class name. The right corner gets our buttons back, the left one is emptied; other corner
// widgets are left alone.
void TMainForm::RemoveQtChildControls() {
    for (Qt::Corner corner : {Qt::TopLeftCorner, Qt::TopRightCorner}) {
        QWidget* widget = ActionMainMenuBar1->cornerWidget(corner);
        if (widget && widget != captionButtons && QLatin1String(widget->metaObject()->className()).startsWith(QLatin1String("QMdi::"))) {
            widget->hide();
            ActionMainMenuBar1->setCornerWidget(corner == Qt::TopRightCorner ? captionButtons : nullptr, corner);
        }
    }
}

// Creation order lets CloseChildWindows start with the newest window.
QList<QMdiSubWindow*> TMainForm::ChildWindows() const { return mdiArea->subWindowList(QMdiArea::CreationOrder); }

void TMainForm::cbCloseChildClick() {
    if (QMdiSubWindow* child = ActiveChild()) child->close();
    UpdateChildButtons();
}

// showNormal brings a child back from the maximised as well as from the minimised state; the
// buttons then hide, since the child is no longer maximised.
void TMainForm::cbRestoreChildClick() {
    if (QMdiSubWindow* child = ActiveChild()) child->showNormal();
    UpdateChildButtons();
}

void TMainForm::cbMinimizeClick() {
    if (QMdiSubWindow* child = ActiveChild()) child->showMinimized();
    UpdateChildButtons();
}

// Tooltips break their lines with CR LF, but the panel has a single line, so each break becomes a
// space. An empty hint clears the panel.
void TMainForm::ShowHint(const QString& hint) {
    paHelp->setText(QString(hint).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
}

bool TMainForm::event(QEvent* event) {
    // Hints go to the hint panel; the status bar's own message would hide the panels.
    if (event->type() == QEvent::StatusTip) {
        ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

// Ctrl with a mouse press on the empty desk steps to the next background colour. Neither branch
// consumes the event; it goes on to the base class and its receiver.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mdiArea->viewport() && event->type() == QEvent::MouseButtonPress &&
        (static_cast<QMouseEvent*>(event)->modifiers() & Qt::ControlModifier)) {
        NextWorkDeskColor();
    } else if (watched == ActionMainMenuBar1 && event->type() == QEvent::ChildAdded) {
        // Qt's buttons for a maximised child arrive: they go once the insertion is over.
        QTimer::singleShot(0, this, [this] { UpdateChildButtons(); });
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- period and date

void TMainForm::paDatePeriodClick() {
    TfmDatePeriod dialog(this);
    dialog.Execute(PeriodDateFrom, PeriodDateTo);
    rteStatTimer();
}

void TMainForm::Clock1Click() { TMDIChildBase::CreateManiWin<TfmSelectDate>(this, true)->ShowModal(); }

// ---- desktop

void TMainForm::LoadDesktop() {
    try {
        DesktopSettings().LoadSettings();
    } catch (const std::exception& e) {
        // A damaged value ends the reading there; what was read is applied.
        ShowError(ExceptionText(e));
    }
    ApplyDesktop();
}

void TMainForm::SaveDesktop() const { DesktopSettings().SaveSettings(); }

void TMainForm::acSetWorkDeskExecute() {
    const TDesktopDialog& dialog = DesktopDialog();
    // An empty function means no dialog is installed. The dialog gets the shared settings object
    // itself, and its result decides whether the settings are applied to the window.
    if (dialog && dialog(DesktopSettings(), this)) ApplyDesktop();
}

// The player is made the first time music is wanted and then kept; switching music off only
// deactivates it.
void TMainForm::ApplyMusic() {
    TDesktopSettings& settings = DesktopSettings();
    if (!settings.FoneMusic) {
        if (music_) music_->SetActive(false);
        return;
    }
    try {
        // Both the factory and what it returns may be null; a null result is tried again at the
        // next call.
        if (!music_ && FoneMusicFactory()) music_ = FoneMusicFactory()(this);
        if (!music_) return;  // no sound output: no music, no message
        // The two flags are tested independently: with both set, the random order wins because it
        // is applied last; with neither, the player keeps the order it had.
        if (settings.AlgPoPoradk) music_->SetSelAlgoritm(TSelFoneAlg::ContinAlg);
        if (settings.AlgSluch) music_->SetSelAlgoritm(TSelFoneAlg::RandomAlg);
        music_->SetActive(true);
    } catch (const std::exception& e) {
        ShowError(ExceptionText(e));
        if (music_) music_->SetActive(false);
        // Also switched off in the shared settings, so the next ApplyDesktop does not run into the
        // same error, and SaveDesktop passes on the switched-off state.
        settings.FoneMusic = false;
    }
}

void TMainForm::SetColorMap(const TActionBarColorMap& map) {
    ApplyColorMap(*ActionMainMenuBar1, map);
    for (QToolBar* bar : findChildren<QToolBar*>()) ApplyColorMap(*bar, map);
}

// The colour is remembered because NextWorkDeskColor steps on from the one now shown.
void TMainForm::ApplyWorkDeskColor(TColor color) {
    workDeskColor_ = color;
    mdiArea->setBackground(ToQColor(color));
}

void TMainForm::ApplyDesktop() {
    TDesktopSettings& settings = DesktopSettings();
    ApplyMusic();
    // A menu type without a colour map yields null, and the bars keep their present colours.
    if (const TActionBarColorMap* map = ColorMapOfMenuType(settings.TypeMenu)) SetColorMap(*map);
    // The registered services may be an object of another type; then no skin file is set, and
    // ApplySkin works with what that object offers.
    if (auto* skin = dynamic_cast<TSkinData*>(AppsServices())) skin->SetSkinFile(settings.SkinFileName);
    ApplySkin(*this);
    // Comes after ApplySkin, so the chosen desk colour has the last word.
    ApplyWorkDeskColor(settings.ColorWorkDesk);
    update();
}

void TMainForm::NextWorkDeskColor() {
    // Stored in the settings before it is applied, so the colour is among the values SaveDesktop
    // hands over on closing.
    DesktopSettings().ColorWorkDesk = NextColor(workDeskColor_);
    ApplyWorkDeskColor(DesktopSettings().ColorWorkDesk);
    update();
}

// ---- show and close

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shown_) return;
    // Set before the work below, so later shows, and a first one whose steps fail, do not run it
    // again.
    shown_ = true;
    GuardEvent([this] {
        if (TLangConteiner* container = LangConteiner()) container->RegisterComponent(*this);
        FormShowHook();
        ApplyUserRights();
    });
}

// Closes from the newest child to the oldest and stops at the first refusal. Children closed
// before that stay closed, so false can leave only part of them open.
bool TMainForm::CloseChildWindows() {
    const QList<QMdiSubWindow*> children = ChildWindows();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        // close() may delete the window, so it is watched through a guarded pointer. Null
        // afterwards, or still there but hidden, both count as closed; only a window still showing
        // has refused.
        QPointer<QMdiSubWindow> child = *it;
        child->close();
        if (child && !child->isHidden()) return false;  // refused: the rest stay open
    }
    return true;
}

void TMainForm::RestorePlacement() {
    QSettings ini(TIni_SaveLoad_DB::DefaultIniFile(), QSettings::IniFormat);
    // Reads back what SavePlacement wrote under "MainForm/Geometry". Without a stored value, as on
    // a first run, the window keeps its default placement.
    const QByteArray geometry = QByteArray::fromBase64(ini.value(objectName() + QStringLiteral("/Geometry")).toByteArray());
    if (!geometry.isEmpty()) restoreGeometry(geometry);
}

void TMainForm::SavePlacement() const {
    const QString file = TIni_SaveLoad_DB::DefaultIniFile();
    const QString geometry = QString::fromLatin1(saveGeometry().toBase64());
    QString why;
    // The failure is thrown as UTF-8 text, which FormClose decodes with fromUtf8; both ends must
    // keep that encoding or the Russian message is garbled.
    if (!ChangeIniFile(file, [&](QSettings& ini) { ini.setValue(objectName() + QStringLiteral("/Geometry"), geometry); },
                       &why))
        throw std::runtime_error(
            QStringLiteral("Положение окна не записано в файл %1: %2").arg(file, why).toStdString());
}

// Each save has its own try block, so a failed placement does not prevent saving the desktop. Both
// run before the children are closed, and so are done even when a child then refuses and the
// program stays open.
bool TMainForm::FormClose() {
    // What is not written stays as it was in its file; the window closes all the same.
    for (void (TMainForm::*save)() const : {&TMainForm::SavePlacement, &TMainForm::SaveDesktop}) {
        try {
            (this->*save)();
        } catch (const std::exception& e) {
            ShowError(QString::fromUtf8(e.what()));
        }
    }
    return CloseChildWindows();
}

bool TMainForm::CloseWithoutQuestion() {
    askOnClose_ = false;
    // Qt only schedules the deletion of the closed form, so the flag can still be written after
    // close() returns. It must be restored, because a child's refusal leaves the form in use, and
    // the next ordinary close has to ask again.
    const bool closed = close();
    askOnClose_ = true;
    return closed;
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // Starts as false, so an exception before the assignment counts as a refusal. Answering no
    // skips FormClose: nothing is saved and no child is closed.
    bool close = false;
    GuardEvent([&] {
        close = (!askOnClose_ ||
                 AskYesNo(QStringLiteral("Выйти из программы ?"), QStringLiteral("Выход"), DialogIcon::Warning)) &&
                FormClose();
    });
    if (!close) {
        event->ignore();
        return;
    }
    // Stopped only once closing is certain; after a refusal the clock and panels must go on
    // updating.
    rteStat->stop();
    QMainWindow::closeEvent(event);
}
