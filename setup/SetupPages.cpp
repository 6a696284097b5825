/*
 * Builds the windows that lead the user through the setup. The TSetupPage constructor lays out an
 * empty body above a row of buttons, and the pages derived from it then fill that body with their
 * own widgets. The buttons end a page with a modal result (prNext, prBack or prExit), after which
 * the user's choice can be read from the page object. The script list is built on TMDIChildBase
 * directly, with its own pair of buttons.
 */
#include "setup/SetupPages.h"

#include "setup/SetupPresenter.h"

#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Every window of the setup program: Arial, 8 points.
constexpr int kFontPoints = 8;

}  // namespace

// Call it once the size is set, since the position is worked out from the present frame. The
// available area leaves out the desktop's panels: a 480 by 300 window in an area of 1920 by 1040
// at the origin goes to (720, 370). Without a screen the window stays where it is.
void CentreOnScreen(QWidget& w) {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = w.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        w.move(frame.topLeft());
    }
}

void SetupFont(QWidget& w) { w.setFont(QFont(QStringLiteral("Arial"), kFontPoints)); }

TSetupPage::TSetupPage(QWidget* owner, const QString& caption, Buttons buttons, QSize size, bool enterIsNext)
    : TMDIChildBase(owner) {
    setWindowTitle(caption);
    SetupFont(*this);
    auto* layout = new QVBoxLayout(this);
    body_ = new QVBoxLayout;
    // The stretch of 1 gives spare height to the body and keeps the buttons at the bottom.
    layout->addLayout(body_, 1);
    auto* panel = new QHBoxLayout;
    panel->addStretch(1);
    if (buttons == kNextBackExit) {
        bbBack = new QPushButton(QStringLiteral("< Назад"), this);
        panel->addWidget(bbBack);
        connect(bbBack, &QPushButton::clicked, this, [this] { Finish(prBack); });
        // Escape means back, so it is bound only where the page has a back button.
        connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, [this] { Finish(prBack); });
    }
    btnNext = new QPushButton(QStringLiteral("Далее >"), this);
    btnNext->setToolTip(QStringLiteral("Для продолжения \nустановки\nнажмите далее"));
    btnNext->setDefault(true);
    panel->addWidget(btnNext);
    // Only this button asks AcceptNext, which can keep the page open; going back or aborting ends
    // the page without that question.
    connect(btnNext, &QPushButton::clicked, this, [this] {
        if (AcceptNext()) Finish(prNext);
    });
    // Return and the keypad's Enter are different keys in Qt, so both are bound. They click the
    // button instead of calling Finish, so AcceptNext is asked here too.
    if (enterIsNext)
        for (int key : {Qt::Key_Return, Qt::Key_Enter})
            connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, btnNext, &QPushButton::click);
    if (buttons != kNextOnly) {
        bbExitSetup = new QPushButton(QStringLiteral("Прервать установку"), this);
        panel->addSpacing(12);
        panel->addWidget(bbExitSetup);
        connect(bbExitSetup, &QPushButton::clicked, this, [this] { Finish(prExit); });
    }
    layout->addLayout(panel);
    setFixedSize(size);
    CentreOnScreen(*this);
}

void TSetupPage::Finish(int result) { SetModalResult(result); }

// ---- script choice

TfmIniFiles_List::TfmIniFiles_List(QWidget* owner, const QString& folder, const QStringList& files)
    : TMDIChildBase(owner) {
    setWindowTitle(QStringLiteral("Файл установки"));
    SetupFont(*this);
    auto* layout = new QVBoxLayout(this);
    flbFiles = new QListWidget(this);
    for (const QString& file : files) flbFiles->addItem(file);
    // With an empty list this selects nothing and the current row stays -1, which Choose then
    // refuses.
    flbFiles->setCurrentRow(0);
    flbFiles->setToolTip(QDir::toNativeSeparators(folder));
    layout->addWidget(flbFiles, 1);
    auto* panel = new QHBoxLayout;
    panel->addStretch(1);
    bbOk = new QPushButton(QStringLiteral("Выбрать"), this);
    bbCancel = new QPushButton(QStringLiteral("Отмена"), this);
    panel->addWidget(bbOk);
    panel->addWidget(bbCancel);
    layout->addLayout(panel);
    connect(bbOk, &QPushButton::clicked, this, &TfmIniFiles_List::Choose);
    connect(flbFiles, &QListWidget::itemDoubleClicked, this, &TfmIniFiles_List::Choose);
    connect(bbCancel, &QPushButton::clicked, this, [this] { SetModalResult(prBack); });
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, bbCancel, &QPushButton::click);
    resize(360, 260);
    CentreOnScreen(*this);
}

// The list is not sorted, so the row is also the index into the file names given to the
// constructor. It is stored before the modal result ends the window; cancelling leaves chosen_
// untouched.
void TfmIniFiles_List::Choose() {
    if (flbFiles->currentRow() < 0) return;
    chosen_ = flbFiles->currentRow();
    SetModalResult(prNext);
}

// ---- welcome

TfmSetup_Hello::TfmSetup_Hello(QWidget* owner, const TGeneralInfo& info)
    : TSetupPage(owner, QStringLiteral("Начало установки программы"), kNextExit, {480, 300}) {
    setAutoFillBackground(true);
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(silver);
    rlPrompt = new QLabel(PromptText(info), this);
    QFont big(QStringLiteral("Times New Roman"), 18, QFont::Bold);
    rlPrompt->setFont(big);
    rlPrompt->setWordWrap(true);
    rlPrompt->setAlignment(Qt::AlignCenter);
    lbCopyright = new QLabel(info.AppCopyright, this);
    // Starts from the page's own font, so only the weight changes.
    QFont bold = font();
    bold.setBold(true);
    lbCopyright->setFont(bold);
    lbCopyright->setWordWrap(true);
    Body()->addWidget(rlPrompt, 1);
    Body()->addWidget(lbCopyright);
}

// The version gets its line only when it is more than blanks: "App" with "1.2" gives "App" and
// below it "версия 1.2".
QString TfmSetup_Hello::PromptText(const TGeneralInfo& info) {
    QString text = info.AppName + u'\n';
    if (!info.AppVersion.trimmed().isEmpty()) text += QStringLiteral("версия ") + info.AppVersion;
    return text;
}

// ---- setup type

TfmTypesSetups::TfmTypesSetups(QWidget* owner, int typeSetup)
    : TSetupPage(owner, QStringLiteral("Типы установки"), kNextBackExit, {480, 330}) {
    // The order of the rows carries meaning: the button at index i stands for setup type i + 1,
    // both when one is preselected and in SelectedType. Each row holds the address of the member
    // that receives its button.
    const std::pair<QRadioButton**, std::pair<const char*, const char*>> types[] = {
        {&rbMaxSetup, {"Максимальная установка", "Устанавливаются все компоненты системы, вся документация, все файлы."}},
        {&rbTypicalSetup, {"Типичная установка", "Устанавливаются те компоненты, которые необходимы для работы системы."}},
        {&rbMinimalSetup, {"Минимальная установка", "Устанавливаются минимальное количество компонентов."}},
        {&rbUserSetup, {"Пользовательская установка", "Устанавливаются те компоненты, коорые укажет пользователь."}},
    };
    for (const auto& [button, texts] : types) {
        *button = new QRadioButton(QString::fromUtf8(texts.first), this);
        QFont bold = font();
        bold.setBold(true);
        (*button)->setFont(bold);
        auto* note = new QLabel(QString::fromUtf8(texts.second), this);
        note->setWordWrap(true);
        note->setContentsMargins(22, 0, 0, 8);
        Body()->addWidget(*button);
        Body()->addWidget(note);
        buttons_ << *button;
    }
    Body()->addStretch(1);
    // Type 2 checks the button at index 1; a number out of range falls back to the first, so the
    // page opens with a choice made.
    buttons_.value(typeSetup >= kSetupMaximal && typeSetup <= kSetupUser ? typeSetup - 1 : 0)->setChecked(true);
}

int TfmTypesSetups::SelectedType() const {
    for (int i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->isChecked()) return i + 1;
    return kSetupMaximal;
}

// ---- copy list

TfmViewCopyDatas::TfmViewCopyDatas(QWidget* owner, const QString& text)
    : TSetupPage(owner, QStringLiteral("Просмотр копируемых данных"), kNextBackExit, {600, 400}) {
    reViewCopyData = new QPlainTextEdit(this);
    reViewCopyData->setReadOnly(true);
    // Keeps each line of the text on one row, however long its paths are; the horizontal bar
    // reaches the rest.
    reViewCopyData->setLineWrapMode(QPlainTextEdit::NoWrap);
    reViewCopyData->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reViewCopyData->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reViewCopyData->setPlainText(text);
    Body()->addWidget(reViewCopyData);
}

// ---- end

TfmEnd_Setups::TfmEnd_Setups(QWidget* owner, bool offerReboot)
    : TSetupPage(owner, QStringLiteral("Завершение установки"), kNextOnly, {420, 170}) {
    auto* done = new QLabel(QStringLiteral("Установка завершена."), this);
    QFont bold = font();
    bold.setBold(true);
    done->setFont(bold);
    rbReboot = new QRadioButton(QStringLiteral("Перезагрузиться"), this);
    rbNoReboot = new QRadioButton(QStringLiteral("Перезагружусь позже"), this);
    // Checked even when no restart is offered, so the check mark alone does not show that the user
    // chose it.
    rbReboot->setChecked(true);
    rbReboot->setVisible(offerReboot);
    rbNoReboot->setVisible(offerReboot);
    Body()->addWidget(done);
    Body()->addSpacing(12);
    Body()->addWidget(rbReboot);
    Body()->addWidget(rbNoReboot);
    Body()->addStretch(1);
}

// isVisibleTo asks whether the button would show if the page did. isVisible would be false once
// the page has closed, and a restart the user chose would be lost.
bool TfmEnd_Setups::RebootChosen() const { return rbReboot->isVisibleTo(this) && rbReboot->isChecked(); }
