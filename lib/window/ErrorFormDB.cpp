/*
 * Shows a database error beside its user text and lets the user edit that text. ShowMessageDB
 * copies the record into the window, and the modal TfmEditErrorDB changes that copy. Nothing
 * reaches the dictionary until accept() hands the copy to TErrorDB::SetMessageDB. Both windows
 * read their stored geometry at the end of construction and write it back when they are closed or
 * finished.
 */
#include "lib/window/ErrorFormDB.h"

#include "lib/AppShell.h"
#include "lib/Skin.h"
#include "lib/store/Ini_SaveLoad_DB.h"
#include "platform/base/Abort.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const char* const kGeometryKey = "Geometry";

// The windows keep their size and position in the default ini file, under their name; the
// first time they open centred on the screen.
void RestoreFormPlacement(QWidget& window) {
    QSettings ini(TIni_SaveLoad_DB::DefaultIniFile(), QSettings::IniFormat);
    ini.beginGroup(window.objectName());
    // restoreGeometry() returns false for the empty array of a first run and for data it can't
    // read; both cases go on to the centring.
    if (window.restoreGeometry(ini.value(QLatin1String(kGeometryKey)).toByteArray())) return;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = window.frameGeometry();
        // A 480 by 300 frame in a 1920 by 1040 area starting at 0,0 gets its top left corner at
        // 720,370.
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
}

void SaveFormPlacement(QWidget& window) {
    QSettings ini(TIni_SaveLoad_DB::DefaultIniFile(), QSettings::IniFormat);
    ini.beginGroup(window.objectName());
    ini.setValue(QLatin1String(kGeometryKey), window.saveGeometry());
}

// Skips the skin while AppsServices() gives nothing, so the windows can also be made without a
// shell.
void SkinWhenShellExists(QWidget& window) {
    if (AppsServices()) ApplySkin(window);
}

// The pane has no parent yet; it becomes a child of the window once the window's layout takes it
// in. The same goes for Button().
QPlainTextEdit* Pane(const QString& name, bool readOnly) {
    auto* pane = new QPlainTextEdit;
    pane->setObjectName(name);
    pane->setReadOnly(readOnly);
    return pane;
}

QPushButton* Button(const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    return button;
}

}  // namespace

// ---- "Ошибка"

TfmErrorFormDB::TfmErrorFormDB(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint),
      meStrErr(Pane(QStringLiteral("meStrErr"), true)),
      meComment(Pane(QStringLiteral("meComment"), true)),
      btAccept(Button(QStringLiteral("btAccept"), QStringLiteral("Принять"))),
      btCancel(Button(QStringLiteral("btCancel"), QStringLiteral("Отмена"))),
      btEdit(Button(QStringLiteral("btEdit"), QStringLiteral("Редактировать описание"))) {
    setObjectName(QStringLiteral("fmErrorFormDB"));
    setWindowTitle(QStringLiteral("Ошибка"));
    resize(480, 300);

    auto* picture = new QLabel;
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(meStrErr);
    splitter->addWidget(meComment);
    btAccept->setDefault(true);
    btEdit->setFlat(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btEdit);
    buttons->addStretch();
    buttons->addWidget(btAccept);
    buttons->addWidget(btCancel);
    auto* body = new QHBoxLayout;
    body->addWidget(picture);
    body->addWidget(splitter, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    // Storing the text can throw, and an exception must not travel through Qt's signal delivery,
    // hence GuardEvent around the call.
    connect(btAccept, &QPushButton::clicked, this, [this] { GuardEvent([this] { accept(); }); });
    connect(btCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(btEdit, &QPushButton::clicked, this, [this] { GuardEvent([this] { editDescription(); }); });

    // Has to follow setObjectName() and resize(): the object name selects the ini group, and a
    // stored geometry must win over the default size.
    RestoreFormPlacement(*this);
    SkinWhenShellExists(*this);
}

// Replacing the record drops an edit of the previous error that was not accepted. The window may
// already be open behind others, where show() alone changes nothing, so it is also raised and
// activated.
void TfmErrorFormDB::ShowMessageDB(const TMessageDB& record, TErrorDB* dictionary) {
    record_ = record;
    dictionary_ = dictionary;
    fillPanes();
    show();
    raise();
    activateWindow();
}

void TfmErrorFormDB::fillPanes() {
    meStrErr->setPlainText(record_.Message);
    meComment->setPlainText(record_.MessageNative);
}

void TfmErrorFormDB::editDescription() {
    // Made on first use and kept for later edits; as a child of this window it is deleted with it.
    if (!editForm_) editForm_ = new TfmEditErrorDB(this);
    // Refilling the panes shows the new text, but it is still only in record_ until the user
    // accepts.
    if (editForm_->EditMessage(record_) == QDialog::Accepted) fillPanes();
}

// An unedited record still has NoSave true, so SetMessageDB just takes it and writes nothing. The
// QPointer is null once the dictionary is gone; then the window simply closes.
void TfmErrorFormDB::accept() {
    // A refused store ends in the silent abort: the window stays, with the user's text.
    if (dictionary_) dictionary_->SetMessageDB(record_);
    close();
}

// A plain QWidget lacks QDialog's handling of Enter and Esc, so keys that the focused child leaves
// unhandled are dealt with here.
void TfmErrorFormDB::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter on the numeric keypad arrives with KeypadModifier. Other combinations, such as
        // Ctrl+Enter, go on to the base class.
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            // click() takes the same guarded route as the mouse and does nothing while the button
            // is disabled.
            btAccept->click();
            return;
        }
        break;
    case Qt::Key_Escape: btCancel->click(); return;
    default: break;
    }
    QWidget::keyPressEvent(event);
}

void TfmErrorFormDB::closeEvent(QCloseEvent* event) {
    // Accepting, cancelling and the title bar's close button all pass through here, so the
    // placement is saved whichever way the window closes.
    SaveFormPlacement(*this);
    QWidget::closeEvent(event);
}

// ---- "Редактирование описания"

TfmEditErrorDB::TfmEditErrorDB(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint),
      meSource(Pane(QStringLiteral("meSource"), true)),
      meTranslate(Pane(QStringLiteral("meTranslate"), false)),
      btChoose(Button(QStringLiteral("btChoose"), QStringLiteral("Выбрать"))),
      btCancel(Button(QStringLiteral("btCancel"), QStringLiteral("Отмена"))) {
    setObjectName(QStringLiteral("fmEditErrorDB"));
    setWindowTitle(QStringLiteral("Редактирование описания"));
    setModal(true);
    resize(480, 320);

    auto* choose = new QAction(QStringLiteral("Выбрать"), this);
    choose->setObjectName(QStringLiteral("acChoose"));
    // Return and the keypad's Enter are different keys, so both are listed. Ctrl is needed because
    // plain Enter starts a new line in the editable pane.
    choose->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    connect(choose, &QAction::triggered, this, &QDialog::accept);
    addAction(choose);
    auto* cancel = new QAction(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("acCancel"));
    cancel->setToolTip(QStringLiteral("Отменить"));
    cancel->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Escape));
    connect(cancel, &QAction::triggered, this, &QDialog::reject);
    addAction(cancel);
    btCancel->setToolTip(QStringLiteral("Отменить"));
    connect(btChoose, &QPushButton::clicked, choose, &QAction::trigger);
    connect(btCancel, &QPushButton::clicked, cancel, &QAction::trigger);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btChoose);
    buttons->addWidget(btCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Исходное описание")));
    layout->addWidget(meSource);
    layout->addWidget(new QLabel(QStringLiteral("Перевод")));
    layout->addWidget(meTranslate, 1);
    layout->addLayout(buttons);

    RestoreFormPlacement(*this);
    SkinWhenShellExists(*this);
}

// Both panes are refilled on each call, so text left from a cancelled edit doesn't come back. The
// record changes only on acceptance, and NoSave then becomes false even if the text is the same as
// before.
int TfmEditErrorDB::EditMessage(TMessageDB& record) {
    meSource->setPlainText(record.Message);
    meTranslate->setPlainText(record.MessageNative);
    const int result = exec();
    if (result == QDialog::Accepted) {
        record.MessageNative = meTranslate->toPlainText();
        record.NoSave = false;
    }
    return result;
}

// QDialog's accept() and reject() both end in done(), so one save here covers both outcomes.
void TfmEditErrorDB::done(int result) {
    SaveFormPlacement(*this);
    QDialog::done(result);
}
