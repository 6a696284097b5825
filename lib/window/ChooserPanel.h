#pragma once
// The bottom panel of a window that also serves as a chooser: "Выбрать" (Alt+Enter) and
// "Отмена" (Shift+Esc) as actions of the window and as buttons on the panel. The window
// connects the actions to what choosing and cancelling do, and shows the panel while it
// chooses.
#include <QString>

class QAction;
class QPushButton;
class QWidget;

struct TChooserPanel {
    QWidget* panel;
    QAction* acOk;
    QAction* acCancel;
    QPushButton* bbOk;
    QPushButton* bbCancel;
};

// The panel is named `panelName` (the windows name it as their forms did).
TChooserPanel MakeChooserPanel(QWidget& window, const QString& panelName = QStringLiteral("paButton"));

// Adds "Пусто" (choose nothing) to a chooser's panel after its first `after` widgets.
QPushButton* AddEmptyChoiceButton(QWidget& panel, int after);
