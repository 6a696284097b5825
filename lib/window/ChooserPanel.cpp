/*
 * Builds a chooser's panel whose buttons merely trigger the window's actions, so a click and a
 * shortcut reach the same handler. AddEmptyChoiceButton works on a panel that MakeChooserPanel has
 * already laid out.
 */
#include "lib/window/ChooserPanel.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>

TChooserPanel MakeChooserPanel(QWidget& window, const QString& panelName) {
    TChooserPanel c{};
    c.acOk = new QAction(QStringLiteral("Выбрать"), &window);
    c.acOk->setObjectName(QStringLiteral("acOk"));
    c.acOk->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Return));
    c.acCancel = new QAction(QStringLiteral("Отмена"), &window);
    c.acCancel->setObjectName(QStringLiteral("acCancel"));
    c.acCancel->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Escape));
    // Being a child of the window is not enough: a shortcut works once its action is added to a
    // widget.
    window.addAction(c.acOk);
    window.addAction(c.acCancel);
    // Made without a parent; the window takes ownership by placing the panel in its own layout.
    c.panel = new QWidget;
    c.panel->setObjectName(panelName);
    c.bbOk = new QPushButton(c.acOk->text(), c.panel);
    c.bbCancel = new QPushButton(c.acCancel->text(), c.panel);
    QObject::connect(c.bbOk, &QPushButton::clicked, c.acOk, &QAction::trigger);
    QObject::connect(c.bbCancel, &QPushButton::clicked, c.acCancel, &QAction::trigger);
    auto* buttons = new QHBoxLayout(c.panel);
    buttons->addStretch();
    buttons->addWidget(c.bbOk);
    buttons->addWidget(c.bbCancel);
    return c;
}

QPushButton* AddEmptyChoiceButton(QWidget& panel, int after) {
    auto* button = new QPushButton(QStringLiteral("Пусто"), &panel);
    button->setObjectName(QStringLiteral("bbEmpty"));
    // The index counts layout items, and the leading stretch is item 0: 1 puts the button before
    // bbOk, 2 between bbOk and bbCancel.
    static_cast<QHBoxLayout*>(panel.layout())->insertWidget(after, button);
    return button;
}
