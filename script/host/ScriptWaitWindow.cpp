/*
 * Builds the modal window of a long run and turns every way of dismissing it into one StopAsked
 * signal. The enabled state of the button is the only record that a stop is under way:
 * ShowStopping clears it, and reject reads it.
 */
#include "script/host/ScriptWaitWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TScriptWaitWindow::TScriptWaitWindow(const QString& title, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fmScriptWait"));
    setWindowTitle(QStringLiteral("Выполняется скрипт"));
    setWindowModality(Qt::ApplicationModal);
    lbScript = new QLabel(QStringLiteral("Выполняется %1…").arg(title), this);
    lbScript->setWordWrap(true);
    bbStop = new QPushButton(QStringLiteral("Прервать"), this);
    bbStop->setDefault(true);
    connect(bbStop, &QPushButton::clicked, this, &TScriptWaitWindow::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbStop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbScript);
    layout->addLayout(buttons);
    setMinimumWidth(420);
}

void TScriptWaitWindow::ShowStopping() {
    // Further calls do nothing, so the stopping line is added to the label once.
    if (!bbStop->isEnabled()) return;
    bbStop->setEnabled(false);
    lbScript->setText(lbScript->text() + QStringLiteral("\nСкрипт прерывается."));
}

// QDialog::reject is not called, so the dialog is not hidden here.
void TScriptWaitWindow::reject() {
    // The window goes with the run; until then it stays, saying that the run stops.
    if (bbStop->isEnabled()) emit StopAsked();
}
