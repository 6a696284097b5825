/*
 * Builds the login dialog, which doubles as the about box, and the panel that scrolls its
 * information lines. Two timers take turns: tmRekl waits while the static label shows, then the
 * label hides and the panel's own timer scrolls, until StopPlay brings the label and tmRekl back.
 * The constructor restores the box and the role, the first show fills in the remembered login, and
 * the first call of done saves them through FormClose. A subclass puts the actual login into
 * bbOkBtnClick.
 */
#include "app/Password.h"

#include "app/LoginSettings.h"
#include "app/PasswordStore.h"
#include "lib/Skin.h"
#include "lib/Xbase.h"
#include "platform/base/DialogService.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Static and scrolling phases of the information panel alternate at this pace.
constexpr int kReklIntervalMs = 10000;
constexpr int kScrollStepMs = 40;
constexpr int kPanelHeight = 90;
constexpr int kPanelPadding = 16;  // room on both sides of the longest line

const char kProductName[] = "Dedar";
const char kLegalNotice[] = "Программа проектирования, расчёта и продажи корпусной мебели";
const char kContactLines[] = "Поддержка: support@dedar.example\nhttps://dedar.example/";

}  // namespace

// ---- the scrolling panel

TSecretPanel::TSecretPanel(QWidget* parent) : QWidget(parent), timer_(new QTimer(this)) {
    setMinimumHeight(kPanelHeight);
    QFont f(QStringLiteral("Times New Roman"), 10);
    f.setBold(true);
    f.setItalic(true);
    setFont(f);
    timer_->setInterval(kScrollStepMs);
    connect(timer_, &QTimer::timeout, this, &TSecretPanel::Step);
}

void TSecretPanel::Play() {
    // At offset 0 the first line lies just below the bottom edge, so each run starts with an empty
    // panel.
    offset_ = 0;
    timer_->start();
    show();
}

void TSecretPanel::Stop() {
    // An idle panel emits nothing. Without this check, closing the dialog between two runs would
    // start tmRekl again through the StopPlay handler.
    if (!timer_->isActive()) return;
    timer_->stop();
    // paintEvent draws nothing once the timer is inactive, so this repaint clears what is left of
    // the lines.
    update();
    emit StopPlay();
}

bool TSecretPanel::Playing() const { return timer_->isActive(); }

void TSecretPanel::Step() {
    ++offset_;
    // The run ends when the last line has passed the top. With a height of 150, a line height of
    // 16 and 6 lines the limit is 150 + 96 = 246; at that offset the bottom of the last line is
    // exactly at 0, and step 247 stops, after about ten seconds at 40 ms a step.
    if (offset_ > height() + fontMetrics().height() * int(Lines.size())) Stop();
    update();
}

void TSecretPanel::paintEvent(QPaintEvent*) {
    if (!Playing()) return;
    QPainter p(this);
    p.setPen(QColor(0x80, 0, 0));  // maroon
    const int line = fontMetrics().height();
    // y is the bottom edge of the line to draw; each line is painted in the strip from y - line to
    // y, and strips outside the panel are clipped.
    int y = height() - offset_ + line;
    for (const QString& text : Lines) {
        p.drawText(QRect(0, y - line, width(), line), Qt::AlignHCenter, text);
        y += line;
    }
}

// Only reports the click; the dialog decides whether it starts or ends the scrolling.
void TSecretPanel::mousePressEvent(QMouseEvent*) { emit clicked(); }

// ---- the dialog

QString TfmPassword::CollectInfoLines(const QStringList& lines) {
    QString text;
    // Blank lines are left out here but stay in Lines, where they make gaps in the scrolling text:
    // "A", " ", "B" gives "A\rB\r".
    for (const QString& line : lines)
        if (!line.trimmed().isEmpty()) text += line + u'\r';
    return text;
}

TfmPassword::TfmPassword(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fmPassword"));
    // A dialog frame without caption buttons: no close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    paReg = new QWidget(this);
    laProductName = new QLabel(QString::fromLatin1(kProductName), paReg);
    QFont big = laProductName->font();
    big.setPointSize(20);
    big.setBold(true);
    laProductName->setFont(big);
    laProductName->setAlignment(Qt::AlignCenter);
    laProductName->setToolTip(QStringLiteral("Название\r\nпродукта"));
    SecretPanel = new TSecretPanel(paReg);
    SecretPanel->Lines = QStringList{QStringLiteral("Версия ") + QCoreApplication::applicationVersion(), QString(),
                                     QString::fromUtf8(kLegalNotice), QString()} +
                         QString::fromUtf8(kContactLines).split(u'\n');
    // The label is a child of the panel, so it covers the place where the lines scroll and has to
    // be hidden meanwhile. QLabel breaks plain text at "\n", hence the replacement.
    lbInfo = new QLabel(CollectInfoLines(SecretPanel->Lines).replace(u'\r', u'\n'), SecretPanel);
    lbInfo->setAlignment(Qt::AlignCenter);
    lbInfo->setStyleSheet(QStringLiteral("color: #800000;"));
    lbInfo->setFont(SecretPanel->font());
    auto* infoLayout = new QVBoxLayout(SecretPanel);
    infoLayout->addWidget(lbInfo);
    auto* regLayout = new QVBoxLayout(paReg);
    regLayout->addWidget(laProductName);
    regLayout->addWidget(SecretPanel);

    paClient = new QWidget(this);
    auto* hint = new QLabel(QStringLiteral("Введите ваше имя пользователя и пароль"), paClient);
    QFont bold = hint->font();
    bold.setBold(true);
    hint->setFont(bold);
    // Only a starting value: FormShow replaces it with the remembered name when the box is on.
    edUserName = new QLineEdit(GetNetUserName(), paClient);
    edPassword = new QLineEdit(paClient);
    edPassword->setEchoMode(QLineEdit::Password);
    edPravs = new QLineEdit(paClient);
    cbSavePassword = new QCheckBox(QStringLiteral("Сохранять пароль"), paClient);
    auto* form = new QFormLayout(paClient);
    form->addRow(hint);
    form->addRow(QStringLiteral("&Имя пользователя"), edUserName);
    form->addRow(QStringLiteral("&Пароль"), edPassword);
    form->addRow(QStringLiteral("&Права"), edPravs);
    form->addRow(cbSavePassword);

    paBottom = new QWidget(this);
    bbOkBtn = new QPushButton(QStringLiteral("&Готово"), paBottom);
    bbOkBtn->setDefault(true);
    bbCancelBtn = new QPushButton(QStringLiteral("&Выход"), paBottom);
    auto* bottom = new QHBoxLayout(paBottom);
    bottom->addStretch();
    bottom->addWidget(bbOkBtn);
    bottom->addWidget(bbCancelBtn);
    connect(bbOkBtn, &QPushButton::clicked, this, [this] { bbOkBtnClick(); });
    connect(bbCancelBtn, &QPushButton::clicked, this, &TfmPassword::bbCancelBtnClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(paReg);
    layout->addWidget(paClient);
    layout->addWidget(paBottom);
    // The window follows the size hint of its contents and the user cannot resize it; hiding the
    // credential panels for the about box therefore shrinks it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The form storage: the box and the role as the last run left them.
    const TLoginFormState state = ReadLoginFormState();
    cbSavePassword->setChecked(state.SavePassword);
    edPravs->setText(state.Role);
    // This has to follow the restoring above. When the store cannot keep passwords, a box left on
    // by the last run is switched off, so FormShow reads no login, FormClose writes none, and the
    // box is saved as off.
    const QString unavailable = PasswordStore().Unavailable();
    if (!unavailable.isEmpty()) {
        cbSavePassword->setChecked(false);
        cbSavePassword->setEnabled(false);
        cbSavePassword->setToolTip(unavailable);
    }

    tmRekl = new QTimer(this);
    tmRekl->setInterval(kReklIntervalMs);
    connect(tmRekl, &QTimer::timeout, this, &TfmPassword::tmReklTimer);
    // Runs after a full scroll and after one cut short by a click, so the static text gets its
    // whole interval either way.
    connect(SecretPanel, &TSecretPanel::StopPlay, this, [this] {
        lbInfo->show();
        tmRekl->start();
    });
    connect(SecretPanel, &TSecretPanel::clicked, this, [this] {
        // A click switches the phase at once: it cuts a running scroll short, or starts one
        // without waiting for tmRekl.
        if (SecretPanel->Playing()) {
            SecretPanel->Stop();
        } else {
            tmReklTimer();
        }
    });
    tmRekl->start();
    // Measures the lines, the label and the panel's layout, so it comes after all three are set
    // up.
    HoldPanelSize();
    ApplySkin(*this);
}

void TfmPassword::tmReklTimer() {
    // Keeps the timer from firing during the scroll and restarting it from the bottom; the
    // StopPlay handler starts it again.
    tmRekl->stop();
    lbInfo->hide();
    SecretPanel->Play();
}

void TfmPassword::HoldPanelSize() {
    // The static label keeps its room while the lines scroll in its place, and the panel holds
    // the longest line and all of them at once: the dialog never changes its size.
    QSizePolicy keep = lbInfo->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    lbInfo->setSizePolicy(keep);
    const QFontMetrics metrics(SecretPanel->font());
    int widest = 0;
    for (const QString& line : SecretPanel->Lines) widest = std::max(widest, metrics.horizontalAdvance(line));
    const QMargins margins = SecretPanel->layout()->contentsMargins();
    // The label's hint gives the height, and the width is the larger of the hint and the widest
    // line. With a hint of 300 by 60, a widest line of 320 and margins of 9, the panel becomes 320
    // + 18 + 16 = 354 wide, and 90 high because 60 + 18 stays below the minimum.
    const QSize text = lbInfo->sizeHint().expandedTo(QSize(widest, 0));
    SecretPanel->setFixedSize(text.width() + margins.left() + margins.right() + kPanelPadding,
                              std::max(kPanelHeight, text.height() + margins.top() + margins.bottom()));
}

void TfmPassword::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Qt sends a show event each time the window appears again; a second FormShow would overwrite
    // what the user has typed.
    if (shownOnce_) return;
    shownOnce_ = true;
    FormShow();
}

void TfmPassword::FormShow() {
    // In the about box the credential panel is hidden, and the focus is left alone.
    if (paClient->isVisible()) edPassword->setFocus();
    if (cbSavePassword->isChecked()) {
        const TRememberedLogin login = ReadRememberedLogin();
        edUserName->setText(login.UserName);
        edPassword->setText(login.Password);
    }
    // Attached only now, so that restoring the box asks nothing.
    connect(cbSavePassword, &QCheckBox::clicked, this, &TfmPassword::cbSavePasswordClick, Qt::UniqueConnection);
}

void TfmPassword::cbSavePasswordClick() {
    // clicked arrives after the box has changed, so this is its new state. Switching it off
    // forgets the password at once, without waiting for the dialog to close.
    if (!cbSavePassword->isChecked()) {
        ForgetRememberedPassword();
        return;
    }
    const bool yes =
        AskYesNo(QStringLiteral("Внимание!\rСохранение паролей понизит уровень защищённости от не санкционированного "
                                "доступа?\rВы уверены, что хотите сохранять пароли?"),
                 QStringLiteral("Сохранение пароля"), DialogIcon::Warning);
    // setChecked does not emit clicked, so taking the tick back does not enter this handler again.
    if (!yes) cbSavePassword->setChecked(false);
}

int TfmPassword::AboutDialog() {
    // Set before exec, since it opens the ways out that reject and closeEvent keep shut during a
    // login.
    about_ = true;
    setWindowTitle(QStringLiteral("О разработчике"));
    // Qt hides a visible window when its flags change; exec below shows it with the close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    paClient->hide();
    paBottom->hide();
    return exec();
}

// Calls done directly, because reject does nothing in the login dialog.
void TfmPassword::bbCancelBtnClick() { done(QDialog::Rejected); }

void TfmPassword::reject() {
    if (about_) QDialog::reject();
}

void TfmPassword::closeEvent(QCloseEvent* event) {
    if (about_) {
        // The base handler calls reject, which now passes, so the about box also ends through
        // done.
        QDialog::closeEvent(event);
        return;
    }
    event->ignore();  // only "&Готово" and "&Выход" end the login
}

void TfmPassword::done(int result) {
    // Saves before the dialog hides, and only once, however often done is called.
    if (!closed_) {
        closed_ = true;
        FormClose();
    }
    QDialog::done(result);
}

void TfmPassword::FormClose() {
    tmRekl->stop();
    SecretPanel->Stop();
    WriteLoginFormState({cbSavePassword->isChecked(), edPravs->text()});
    // The result of the dialog plays no part: with the box on, the fields are kept after "&Выход"
    // as well as after a login.
    if (cbSavePassword->isChecked()) WriteRememberedLogin({edUserName->text(), edPassword->text()});
}
