/*
 * Shows tips from a text file in a small window and remembers whether to do so at start-up.
 * LoadTips has to fill the list before Execute or ExecuteOnStart, or the window opens with no
 * text. Each window pulls its tips from the TTip_Day it points to through GetNextTip, so all
 * windows share one position in the list. The check box travels the other way: closing the window
 * writes it to the ini file, where ExecuteOnStart reads it at the next start.
 */
#include "app/TipDay.h"

#include "lib/UserProg.h"
#include "lib/UserSets.h"
#include "platform/base/LibErrors.h"
#include "lib/Xbase.h"
#include "lib/store/Ini_SaveLoad_DB.h"
#include "platform/base/Abort.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace {

const QString kSwitchKey = QStringLiteral("Tip_Day/Show");
// The tips file the main window names for its users.
const QString kTipsFile = QStringLiteral("dedar.txt");

QFont arial(int points, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

}  // namespace

TTip_Day::TTip_Day(QObject* owner) : QObject(owner), TipFont(arial(8, false)), TitleFont(arial(14, true)) {
    AskFile = [](bool save, const QString& filter, const QString& name) {
        return AskFileName(nullptr, save, filter, name);
    };
}

QString TTip_Day::LoadTips(const QString& fileName) {
    QString name = fileName;
    if (name.isEmpty()) {
        name = AskFile(false, QStringLiteral("Text files (*.txt)|*.txt|All files (*.*)|*.*"), QString());
        // A cancelled dialog gives an empty name and leaves the tips alone.
        if (name.isEmpty()) return name;
    }
    QFile file(name);
    if (!file.exists()) return name;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw EInOutError(QStringLiteral("Не удаётся прочитать файл советов \"%1\": %2").arg(name, file.errorString()));
    QString text = QString::fromUtf8(file.readAll());
    // Without this, "a\nb\n" would split into three tips, the last one empty. The Text flag has
    // already turned Windows line ends into plain \n.
    if (text.endsWith(u'\n')) text.chop(1);  // a final line end closes the last tip
    Tips = text.isEmpty() ? QStringList() : text.split(u'\n');
    return name;
}

QString TTip_Day::GetNextTip() {
    // Wrapping before the read also covers a shorter list loaded since the last call, as LoadTips
    // does not reset index_. With three tips the index stands at 3 after the last one, and the
    // next call starts again at 0. An empty list gives an empty tip.
    if (index_ >= Tips.size()) index_ = 0;
    QString tip = Tips.isEmpty() ? QString() : Tips.at(index_);
    ++index_;
    return tip;
}

QString TTip_Day::SwitchFile() const {
    return IniFileName.trimmed().isEmpty() ? TIni_SaveLoad_DB::DefaultIniFile() : IniFileName;
}

bool TTip_Day::ReadSwitch() const {
    QSettings ini(SwitchFile(), QSettings::IniFormat);
    // A missing entry counts as Y, so tips are shown until the user switches them off.
    return YNToBool(ini.value(kSwitchKey, QStringLiteral("Y")).toString());
}

void TTip_Day::WriteSwitch(bool show) const {
    QSettings ini(SwitchFile(), QSettings::IniFormat);
    ini.setValue(kSwitchKey, BoolToYN(show));
}

bool TTip_Day::Execute(bool show) {
    if (!show) return show;
    auto* window = TMDIChildBase::CreateManiWin<TfmTip_Windows>(QApplication::activeWindow(), false);
    // Must come before ShowNextTip, which takes its text from Source and would otherwise find
    // none.
    window->Source = this;
    window->setWindowTitle(Caption);
    window->lbTitle->setText(Caption);
    window->lbTitle->setFont(TitleFont);
    window->meTip->setFont(TipFont);
    window->cbShowOnStart->setChecked(ShowTips);
    window->ShowNextTip();
    window->Frame()->show();
    // Reads the box as soon as show() returns. Clicks made after that reach only the ini file,
    // through closeEvent.
    return window->cbShowOnStart->isChecked();
}

void TTip_Day::ExecuteOnStart() {
    ShowTips = ReadSwitch();
    // When the switch is off, Execute returns the false it was given, so ShowTips keeps the stored
    // value.
    ShowTips = Execute(ShowTips);
}

TfmTip_Windows::TfmTip_Windows(QWidget* owner) : TMDIChild(owner) {
    setWindowFlag(Qt::Tool);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* stripe = new QFrame(frame);
    stripe->setFixedWidth(40);
    stripe->setStyleSheet(QStringLiteral("background: #808080;"));
    lbTitle = new QLabel(QStringLiteral("Did you know..."), frame);
    auto* rule = new QFrame(frame);
    rule->setFrameShape(QFrame::HLine);
    meTip = new QPlainTextEdit(frame);
    meTip->setReadOnly(true);
    meTip->setFrameShape(QFrame::NoFrame);
    meTip->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto* text = new QVBoxLayout;
    text->addWidget(lbTitle);
    text->addWidget(rule);
    text->addWidget(meTip, 1);
    auto* inner = new QHBoxLayout(frame);
    inner->addWidget(stripe);
    inner->addLayout(text, 1);

    cbShowOnStart = new QCheckBox(QStringLiteral("Показывать при загрузке"), this);
    btNext = new QPushButton(QStringLiteral("Следующий совет"), this);
    btNext->setToolTip(QStringLiteral("Посмотреть\nследующий\nсовет"));
    btNext->setDefault(true);
    btClose = new QPushButton(QStringLiteral("Закрыть"), this);
    btClose->setToolTip(QStringLiteral("Закрыть\nсоветы"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cbShowOnStart);
    bottom->addStretch();
    bottom->addWidget(btNext);
    bottom->addWidget(btClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(bottom);
    resize(430, 260);

    connect(btNext, &QPushButton::clicked, this, [this] { GuardEvent([this] { ShowNextTip(); }); });
    connect(btClose, &QPushButton::clicked, this, [this] { Frame()->close(); });
}

void TfmTip_Windows::ShowNextTip() {
    const QString tip = Source ? Source->GetNextTip() : QString();
    // When no tip comes, the text already on show stays and only the button is switched off. That
    // also happens once the source object is gone, since Source then turns null.
    if (!tip.isEmpty()) meTip->setPlainText(tip);
    btNext->setEnabled(!tip.isEmpty());
}

void TfmTip_Windows::closeEvent(QCloseEvent* event) {
    // Written at closing and not at each click, so only the final state of the box is stored.
    if (Source) Source->WriteSwitch(cbShowOnStart->isChecked());
    TMDIChild::closeEvent(event);
}

TTip_Day& Tip_Day() {
    static TTip_Day* tips = [] {
        // The application object owns the shared instance, so the first call must come after
        // QApplication has been created.
        auto* t = new TTip_Day(qApp);
        t->Caption = QApplication::applicationDisplayName();
        return t;
    }();
    return *tips;
}

QString TipsFileName() {
    // The separator keeps the folder names apart: a root "C:/Set" without it would give
    // "C:/SetHelp/Tip".
    return QDir(WithTrailingSeparator(DBInfo.ProgDir) + QStringLiteral("Help/Tip")).filePath(kTipsFile);
}
