/*
 * Edits desktop, sound and skin settings in a three-page dialog that works on its own copy,
 * edited_. The page functions create the controls and connect handlers that write user changes
 * straight into that copy; the constructor then fills the controls from it. Picture and skin
 * choices go through SetDrawPath and ChooseSkin, which store the path and update the preview
 * together. ShowDesktopDialog copies the result back to the caller's settings after acceptance, so
 * cancelling discards the changes.
 */
#include "app/SetDesktop.h"

#include "app/FoneMusicPlay.h"
#include "lib/UserProg.h"
#include "lib/Skin.h"
#include "platform/canvas/Colors.h"

#include <QButtonGroup>
#include <QEvent>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr QSize kPictureBox{160, 110};

void colorButton(QPushButton* button, TColor color) {
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid #808080; }").arg(ColorToQColor(color).name()));
}

}  // namespace

QStringList SkinFileList(const QString& folder) {
    QStringList result;
    // An empty path would make QDir list the current directory, so it is answered with an empty
    // list first.
    if (folder.isEmpty()) return result;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.skn")}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted))
        if (name.contains(u'.')) result << name;
    return result;
}

// The index of the first checked button is the result, and 0 stands in when none is checked. For
// {false, false, true, false, false} it is 2.
int TypeFoneOfButtons(const std::array<bool, 5>& checked) {
    for (int i = 0; i < 5; ++i)
        if (checked[size_t(i)]) return i;
    return 0;
}

TfmSet_Desktop::TfmSet_Desktop(const TDesktopSettings& settings, const QString& skinFolder, QWidget* parent)
    : QDialog(parent), edited_(settings), skinFolder_(skinFolder) {
    setWindowTitle(QStringLiteral("Настройка рабочего стола"));
    pcPages = new QTabWidget(this);
    // The pages must be built before the settings are shown, because these three calls create the
    // controls that the code below fills.
    pcPages->addTab(desktopPage(), QStringLiteral("Рабочий стол"));
    pcPages->addTab(soundPage(), QStringLiteral("Звук"));
    pcPages->addTab(skinPage(), QStringLiteral("Скин"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Да"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pcPages);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed dialog

    // The controls show the settings.
    cbTray->setChecked(edited_.Tray);
    // A stored number outside the range leaves its group with no button checked, and edited_ keeps
    // that number until the user picks one. setChecked does not emit clicked, so filling these
    // buttons does not run their handlers.
    if (edited_.TypeMenu >= 0 && edited_.TypeMenu < 3) rbTypeMenu[size_t(edited_.TypeMenu)]->setChecked(true);
    if (edited_.TypeFone >= 0 && edited_.TypeFone < 5) rbFone[size_t(edited_.TypeFone)]->setChecked(true);
    cbFoneMusic->setChecked(edited_.FoneMusic);
    rbPoPoradk->setChecked(edited_.AlgPoPoradk);
    rbSluch->setChecked(edited_.AlgSluch);
    SetDrawPath(edited_.DrawPath);
    paintPanels();
    cbSkins->addItems(SkinFileList(skinFolder_));
    // A combo box selects its first entry when filled, which would show a skin nobody chose. With
    // the selection cleared, setCurrentText selects the stored skin if the folder has it and
    // otherwise leaves the box blank.
    cbSkins->setCurrentIndex(-1);
    const QString current = QFileInfo(edited_.SkinFileName).fileName();
    cbSkins->setCurrentText(current);
    // ChooseSkin rebuilds the path from the skin folder and the bare file name. With skinFolder_
    // "C:/Skins" and a stored "D:/Old/blue.skn", edited_ holds "C:/Skins/blue.skn" as soon as the
    // dialog opens.
    if (!current.isEmpty()) ChooseSkin(current);
}

QWidget* TfmSet_Desktop::desktopPage() {
    auto* page = new QWidget;
    cbTray = new QCheckBox(QStringLiteral("Сворачивать приложение в трей"), page);
    connect(cbTray, &QCheckBox::toggled, this, [this](bool on) { edited_.Tray = on; });

    auto* menu = new QGroupBox(QStringLiteral("Тип меню"), page);
    auto* menuRow = new QHBoxLayout(menu);
    const char* menuNames[] = {"Windows XP", "Стандартный", "Двух-цветный"};
    for (int i = 0; i < 3; ++i) {
        rbTypeMenu[size_t(i)] = new QRadioButton(QString::fromUtf8(menuNames[i]), menu);
        menuRow->addWidget(rbTypeMenu[size_t(i)]);
        // The loop index is captured by value and is itself the TypeMenu value, so the order of
        // menuNames fixes the meaning of the stored number.
        connect(rbTypeMenu[size_t(i)], &QRadioButton::clicked, this, [this, i] { edited_.TypeMenu = i; });
    }

    auto* fone = new QGroupBox(QStringLiteral("Фон рабочего стола"), page);
    auto* grid = new QGridLayout(fone);
    const char* foneNames[] = {"Однотонный", "Градиентный фон", "Рисунок", "Текстура", "Произвольный"};
    auto* group = new QButtonGroup(fone);
    for (int i = 0; i < 5; ++i) {
        rbFone[size_t(i)] = new QRadioButton(QString::fromUtf8(foneNames[i]), fone);
        group->addButton(rbFone[size_t(i)]);
        connect(rbFone[size_t(i)], &QRadioButton::clicked, this, &TfmSet_Desktop::FoneClick);
    }
    // As the dialog lays them out: "Произвольный" first.
    grid->addWidget(rbFone[4], 0, 0);
    // Just the position on screen is shifted: indexes 0 to 3 go to rows 1 to 4, while the index in
    // rbFone remains the value stored in TypeFone.
    for (int i = 0; i < 4; ++i) grid->addWidget(rbFone[size_t(i)], i + 1, 0);
    // Each panel is given the member it edits, so one click handler in colorPanel serves the three
    // colours.
    pnColorWorkDesk = colorPanel(&TDesktopSettings::ColorWorkDesk, fone);
    pnBeginColor = colorPanel(&TDesktopSettings::BeginColor, fone);
    pnEndColor = colorPanel(&TDesktopSettings::EndColor, fone);
    grid->addWidget(new QLabel(QStringLiteral("Цвет рабочего стола"), fone), 0, 1);
    grid->addWidget(pnColorWorkDesk, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Начальный цвет"), fone), 1, 1);
    grid->addWidget(pnBeginColor, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Конечный цвет"), fone), 2, 1);
    grid->addWidget(pnEndColor, 2, 2);
    imDrawPath = new QLabel(fone);
    imDrawPath->setFixedSize(kPictureBox);
    imDrawPath->setFrameShape(QFrame::Box);
    imDrawPath->setAlignment(Qt::AlignCenter);
    imDrawPath->setCursor(Qt::PointingHandCursor);
    imDrawPath->setToolTip(QStringLiteral("Рисунок фона: щёлкните, чтобы выбрать файл"));
    // QLabel has no clicked signal, so clicks on the picture are caught in eventFilter.
    imDrawPath->installEventFilter(this);
    grid->addWidget(imDrawPath, 3, 1, 2, 2);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(cbTray);
    layout->addWidget(menu);
    layout->addWidget(fone);
    return page;
}

QWidget* TfmSet_Desktop::soundPage() {
    auto* page = new QWidget;
    cbFoneMusic = new QCheckBox(QStringLiteral("Фоновая музыка"), page);
    connect(cbFoneMusic, &QCheckBox::toggled, this, [this](bool on) { edited_.FoneMusic = on; });
    auto* title = new QLabel(QStringLiteral("Алгоритм выбора музыки"), page);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    rbPoPoradk = new QRadioButton(QStringLiteral("По порядку"), page);
    rbSluch = new QRadioButton(QStringLiteral("Случайный"), page);
    // Either click writes both flags from the buttons. The two are exclusive by sharing a parent,
    // so after a click exactly one flag is true, whatever pair was loaded.
    for (QRadioButton* b : {rbPoPoradk, rbSluch})
        connect(b, &QRadioButton::clicked, this, [this] {
            edited_.AlgPoPoradk = rbPoPoradk->isChecked();
            edited_.AlgSluch = rbSluch->isChecked();
        });
    lbMusicNote = new QLabel(FoneMusicUnavailableText(), page);
    lbMusicNote->setWordWrap(true);
    lbMusicNote->setVisible(!lbMusicNote->text().isEmpty());
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(cbFoneMusic);
    layout->addWidget(title);
    layout->addWidget(rbPoPoradk);
    layout->addWidget(rbSluch);
    layout->addWidget(lbMusicNote);
    layout->addStretch();
    return page;
}

QWidget* TfmSet_Desktop::skinPage() {
    auto* page = new QWidget;
    cbSkins = new QComboBox(page);
    cbSkins->setMinimumWidth(200);
    // activated is emitted for a user's choice and not for changes made in code, so the
    // constructor and ClearSkin can reset the box without running ChooseSkin.
    connect(cbSkins, &QComboBox::activated, this, [this](int index) { ChooseSkin(cbSkins->itemText(index)); });
    btClearSkin = new QPushButton(QStringLiteral("Очистить"), page);
    connect(btClearSkin, &QPushButton::clicked, this, &TfmSet_Desktop::ClearSkin);
    auto* top = new QHBoxLayout;
    top->addWidget(cbSkins, 1);
    top->addWidget(btClearSkin);

    // Sample controls that show the chosen skin.
    pnPreview = new QWidget(page);
    auto* samples = new QTabWidget(pnPreview);
    auto* controls = new QWidget;
    auto* c = new QGridLayout(controls);
    c->addWidget(new QCheckBox(QStringLiteral("Флажок"), controls), 0, 0);
    c->addWidget(new QRadioButton(QStringLiteral("Переключатель"), controls), 1, 0);
    c->addWidget(new QPushButton(QStringLiteral("Кнопка"), controls), 2, 0);
    c->addWidget(new QLineEdit(QStringLiteral("Строка"), controls), 0, 1);
    auto* memo = new QPlainTextEdit(QStringLiteral("Текст"), controls);
    memo->setMaximumHeight(60);
    c->addWidget(memo, 1, 1, 2, 1);
    samples->addTab(controls, QStringLiteral("Элементы"));
    auto* list = new QListWidget;
    list->addItems({QStringLiteral("Первая строка"), QStringLiteral("Вторая строка")});
    samples->addTab(list, QStringLiteral("Список"));
    auto* table = new QTableWidget(3, 2);
    samples->addTab(table, QStringLiteral("Таблица"));
    auto* preview = new QVBoxLayout(pnPreview);
    preview->addWidget(samples);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(pnPreview, 1);
    return page;
}

// The setting arrives as a pointer to member and is read at click time, so the colour dialog opens
// on the current value. Cancelling returns an invalid colour and leaves the setting as it was.
QPushButton* TfmSet_Desktop::colorPanel(TColor TDesktopSettings::*setting, QWidget* parent) {
    auto* panel = new QPushButton(parent);
    panel->setFixedSize(60, 22);
    connect(panel, &QPushButton::clicked, this, [this, setting] {
        const QColor chosen = QColorDialog::getColor(ColorToQColor(edited_.*setting), this);
        if (!chosen.isValid()) return;
        edited_.*setting = QColorToColor(chosen);
        paintPanels();
    });
    return panel;
}

// Releasing a mouse button over the picture opens the file dialog at the current path, and the
// event is consumed by returning true. An empty answer means cancel and keeps the old picture;
// other events go on to QDialog.
bool TfmSet_Desktop::eventFilter(QObject* watched, QEvent* event) {
    if (watched == imDrawPath && event->type() == QEvent::MouseButtonRelease) {
        const QString path = QFileDialog::getOpenFileName(this, QString(), edited_.DrawPath, QStringLiteral("All files (*.*)"));
        if (!path.isEmpty()) SetDrawPath(path);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfmSet_Desktop::paintPanels() {
    colorButton(pnColorWorkDesk, edited_.ColorWorkDesk);
    colorButton(pnBeginColor, edited_.BeginColor);
    colorButton(pnEndColor, edited_.EndColor);
}

// Reads the whole group rather than the sender, so the stored number follows from the buttons'
// actual state.
void TfmSet_Desktop::FoneClick() {
    std::array<bool, 5> checked{};
    for (size_t i = 0; i < 5; ++i) checked[i] = rbFone[i]->isChecked();
    edited_.TypeFone = TypeFoneOfButtons(checked);
}

void TfmSet_Desktop::SetDrawPath(const QString& path) {
    edited_.DrawPath = path;
    // A name that is no picture leaves the box empty.
    const QPixmap picture(path);
    // The path has already been stored above, so a name that cannot be loaded stays in the
    // settings even though the box is blank.
    if (path.isEmpty() || picture.isNull()) {
        imDrawPath->clear();
        return;
    }
    // The picture is fitted inside 160 by 110 with its proportions kept. One of 800 by 400 is
    // scaled by 0.2, the smaller of 160/800 and 110/400, and shows as 160 by 80.
    imDrawPath->setPixmap(picture.scaled(kPictureBox, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TfmSet_Desktop::ChooseSkin(const QString& name) {
    const QString path = QDir(skinFolder_).filePath(name);
    edited_.SkinFileName = path;
    // The style sheet is set on the preview widget, so it reaches the sample controls inside it
    // and not the rest of the dialog.
    pnPreview->setStyleSheet(SkinStyleSheet(path));
}

// Selection, stored path and preview are reset together; an empty SkinFileName is the state for no
// skin, which the constructor also leaves without a preview.
void TfmSet_Desktop::ClearSkin() {
    cbSkins->setCurrentIndex(-1);
    cbSkins->setCurrentText(QString());
    edited_.SkinFileName.clear();
    pnPreview->setStyleSheet(QString());
}

// The caller's settings are assigned on acceptance alone, and true tells the caller that they were
// replaced. Applying them is left to the caller.
bool ShowDesktopDialog(TDesktopSettings& settings, QWidget* parent) {
    TfmSet_Desktop dialog(settings, DBInfo.SkinDir, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    settings = dialog.Edited();
    return true;
}
