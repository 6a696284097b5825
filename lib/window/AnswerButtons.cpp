/*
 * Puts the buttons in list order behind a stretch; an empty list gives a row without a default
 * button.
 */
#include "lib/window/AnswerButtons.h"

#include <QHBoxLayout>
#include <QPushButton>

QHBoxLayout* AnswerButtons(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : buttons) row->addWidget(button);
    if (buttons.size() > 0) (*buttons.begin())->setDefault(true);
    return row;
}
