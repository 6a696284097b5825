/*
 * Builds a modal window of tool buttons from a fixed table of command names, one captioned grid
 * per group. A button takes over the editor's own QAction, so its text, picture and effect come
 * from the action and the palette adds no command logic. The window ends through its modal result:
 * mrOk when an action fires or ClosePalette is called, mrCancel from the close button.
 */
#include "editor/Tolls.h"

#include "editor/DrawDedar.h"
#include "model/ModelDedar.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Buttons per row of a group.
constexpr int kColumns = 4;

QLabel* Caption(const char* text, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    QFont font = label->font();
    font.setBold(true);
    font.setUnderline(true);
    label->setFont(font);
    return label;
}

}  // namespace

const std::vector<TfmTools::Group>& TfmTools::Groups() {
    // Built at the first call and kept, so the returned reference stays valid. The strings serve
    // both as keys for the editor's Action lookup and as object names of the buttons.
    static const std::vector<Group> groups = {
        {"Секции",
         {"a2HorSect", "a3HorSect", "a4Sect", "aXSect", "a2VertSect", "a3VertSect", "a4VertSect", "aXVertSect",
          "aInsVertSect", "aInsHorSect", "aObedSect", "aIzmRazmSekt", "aEditElem", "aDelElem", "aDelDoor", "aEditDoor",
          "aDelGroupDoor", "aEditGroupDoor"}},
        {"Группы",
         {"aZamenAllPropDoor", "aPropStenkFasad", "aPropStenkZastr", "aPropZadnStenk", "aZamAllPropStenk",
          "aZamenPropAllPolk", "aZamenVsehPropStenk", "aSetGlub", "aSpisElem", "aDopElem", "aBlackAndWhite", "aEditRis",
          "aManiElem"}},
        {"Стойки и полки",
         {"aSetStenk", "aSetManiStenk", "aChangeTypeSoed", "aPropStenk", "aPropsZadnStenk", "aIzmRazmRad",
          "aIzmRazmGor", "aSetPrimPlank", "aEditPrimPlank", "aSetRadiusPolk", "aEditPodium", "aProps", "aOptions"}},
    };
    return groups;
}

TfmTools::TfmTools(QWidget* owner, TfmDrawDedar& editor) : TMDIChild(owner), editor_(&editor) {
    setObjectName(QStringLiteral("fmTools"));
    setWindowTitle(QStringLiteral("Инструменты"));
    auto* layout = new QVBoxLayout(this);
    // Read once, while the buttons are built; a later change of tool does not move the pressed
    // button.
    const int current = editor.Model().CurSectCommand;
    for (const Group& group : Groups()) {
        layout->addWidget(Caption(group.caption, this));
        auto* buttons = new QGridLayout;
        int at = 0;
        for (const char* name : group.commands) {
            QAction* action = editor.Action(QLatin1String(name));
            // A command the editor lacks is skipped before the counter moves, so it leaves no gap
            // in the grid.
            if (!action) continue;
            auto* button = new QToolButton(this);
            button->setObjectName(QLatin1String(name));
            button->setDefaultAction(action);
            button->setAutoRaise(true);
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);  // the picture tells which way
            // The current tool's button is down; a chosen command closes the palette.
            if (!action->isCheckable()) {
                button->setCheckable(true);
                // The test for a positive command matters: an action without data converts to 0
                // and would otherwise match a current command of 0.
                button->setChecked(current > 0 && action->data().toInt() == current);
            }
            // The actions belong to the editor, so passing the palette as context ends the
            // connection with the palette. The visibility test ignores actions fired while it is
            // hidden.
            connect(action, &QAction::triggered, this, [this] {
                if (isVisible()) SetModalResult(mrOk);
            });
            // The sixth button, with the counter at 5, lands in row 1, column 1.
            buttons->addWidget(button, at / kColumns, at % kColumns);
            ++at;
        }
        layout->addLayout(buttons);
    }
    auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
    connect(close, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    layout->addWidget(close, 0, Qt::AlignRight);
    // The window takes the size its buttons need and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int TfmTools::ShowPalette(TfmDrawDedar& editor) {
    // The editor is passed twice, as the owner and as the constructor's argument. ClosePalette
    // relies on the ownership, since it searches the editor's children.
    return TMDIChildBase::Create<TfmTools>(&editor, editor)->ShowModal();
}

void TfmTools::ClosePalette(TfmDrawDedar& editor) {
    for (TfmTools* palette : editor.findChildren<TfmTools*>())
        if (palette->isVisible()) palette->SetModalResult(mrOk);
}

// Found by the object name given in the constructor.
QToolButton* TfmTools::Button(const QString& command) const { return findChild<QToolButton*>(command); }
