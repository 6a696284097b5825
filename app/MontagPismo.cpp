/*
 * Edits some columns of the order that is current in the orders journal, through a FieldBinder on
 * the journal's own dataset, so the window holds no data itself. The controls are built first
 * because binding needs them; without a journal the answers are disabled. When the journal closes,
 * the binder is deleted and the window falls back to that disabled state. Closing the window posts
 * an edit still pending in the journal's dataset.
 */
#include "app/MontagPismo.h"

#include "app/GZakDedar.h"
#include "platform/base/Abort.h"
#include "platform/data/FieldBinder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A titled group of radio buttons in `columns` columns, ids in their order.
QGroupBox* RadioGroup(const char* title, const QStringList& items, int columns, QButtonGroup*& group, QWidget* owner) {
    auto* box = new QGroupBox(QString::fromUtf8(title));
    auto* grid = new QGridLayout(box);
    group = new QButtonGroup(owner);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], box);
        // The id is the index of the item, which pairs a button with the stored value at the same
        // index: button 1, "Хорошо", goes with kMenegerMarks[1], "П".
        group->addButton(button, i);
        // Rows fill from left to right: in 3 columns item 4 lands in row 1, column 1, both counted
        // from 0.
        grid->addWidget(button, i / columns, i % columns);
    }
    return box;
}

}  // namespace

TfmMontagPismo::TfmMontagPismo(QWidget* owner) : TMDIChild(owner) {
    setObjectName(QStringLiteral("fmMontagPismo"));
    setWindowTitle(QStringLiteral("Монтажные письма"));
    buildControls();
    bindJournal(MainOrdersJournal());
}

// The binder has no parent to free it. It goes here, while the controls it is bound to still
// exist, since the base class deletes those afterwards.
TfmMontagPismo::~TfmMontagPismo() { delete binder_; }

void TfmMontagPismo::buildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* number = new QHBoxLayout;
    number->addWidget(new QLabel(QStringLiteral("Заказ №"), this));
    edNZakaz = new QLineEdit(this);
    edNZakNeof = new QLineEdit(this);
    for (QLineEdit* e : {edNZakaz, edNZakNeof}) {
        e->setEnabled(false);  // the number is the journal's
        number->addWidget(e);
    }
    layout->addLayout(number);
    cbKachestvo = new QCheckBox(QStringLiteral("Монтаж выполнен качественно?"), this);
    cbVSrok = new QCheckBox(QStringLiteral("Монтаж выполнен в срок?"), this);
    cbPoradok = new QCheckBox(QStringLiteral("Остался порядок в помещении после монтажа?"), this);
    for (QCheckBox* c : {cbKachestvo, cbVSrok, cbPoradok}) layout->addWidget(c);
    layout->addWidget(RadioGroup("Оценка работы менеджера", {QStringLiteral("Плохо"), QStringLiteral("Хорошо")}, 2, rgMeneger, this));
    layout->addWidget(RadioGroup("Источник получения информации",
                                 {QStringLiteral("TV"), QStringLiteral("Газета"), QStringLiteral("Радио"),
                                  QStringLiteral("Почта"), QStringLiteral("Другое")},
                                 3, rgIstInf, this));
    layout->addWidget(new QLabel(QStringLiteral("Другие замечания, пожелания заказчика"), this));
    meZamech = new QPlainTextEdit(this);
    layout->addWidget(meZamech, 1);
    resize(440, 460);
}

// Called from the constructor, and once more with null when the journal closes.
void TfmMontagPismo::bindJournal(TfmGZakDedar* journal) {
    journal_ = journal;
    if (!journal) {
        // Nothing to show: empty fields that cannot be changed.
        for (QWidget* w : std::initializer_list<QWidget*>{cbKachestvo, cbVSrok, cbPoradok, meZamech}) w->setEnabled(false);
        for (QButtonGroup* g : {rgMeneger, rgIstInf})
            for (QAbstractButton* b : g->buttons()) b->setEnabled(false);
        return;
    }
    binder_ = new FieldBinder(journal->itGZak);
    binder_->bind(edNZakaz, QStringLiteral("NZAKAZ"));
    binder_->bind(edNZakNeof, QStringLiteral("NZAKNEOF"));
    binder_->bind(cbKachestvo, QStringLiteral("MONTAGKACHESTV"));
    binder_->bind(cbVSrok, QStringLiteral("MONTAGVSROK"));
    binder_->bind(cbPoradok, QStringLiteral("PORADOKPOSLEMONTAG"));
    // The order of the value lists has to match the order of the captions in buildControls;
    // changing one alone would store the wrong answer.
    binder_->bind(rgMeneger, QStringLiteral("WORKMENEGER"), kMenegerMarks);
    binder_->bind(rgIstInf, QStringLiteral("ISTINF"), kInfoSources);
    binder_->bind(meZamech, QStringLiteral("ANOTHERZAMECH"));
    // The journal's orders go with it: the letter lets go of them first.
    connect(journal, &TMDIChildBase::Closed, this, [this] {
        // The pointer is cleared as well, so that neither closeEvent nor the destructor uses the
        // deleted binder.
        delete binder_;
        binder_ = nullptr;
        bindJournal(nullptr);
    });
}

void TfmMontagPismo::closeEvent(QCloseEvent* event) {
    // The answers are saved as the journal saves an order; a refused save keeps the letter open.
    if (journal_ && binder_) {
        DataSet& orders = journal_->itGZak;
        const bool editing = orders.State() == DataSetState::Edit || orders.State() == DataSetState::Insert;
        // The save counts as done when the guard saw no error and the dataset is back in Browse;
        // otherwise the close is ignored. A dataset that is not being edited is not posted at all.
        if (editing && (!GuardEvent([&] { orders.Post(); }) || orders.State() != DataSetState::Browse)) {
            event->ignore();
            return;
        }
    }
    TMDIChild::closeEvent(event);
}
