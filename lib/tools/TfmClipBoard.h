#pragma once
// "Буфер обмена": shows what the clipboard holds (text or picture) and follows its changes.
// F1 opens the help's start page, Ctrl+F1 the page of the focused control.
#include "lib/window/MDIChild.h"

class QLabel;
class QMenu;
class QPlainTextEdit;
class QStackedWidget;

class TfmClipBoard : public TMDIChild {
    Q_OBJECT
public:
    explicit TfmClipBoard(QWidget* owner = nullptr);

    // Shows the clipboard's content again.
    void RefreshView();

    QStackedWidget* ClipboardViewer;
    QPlainTextEdit* TextView;
    QLabel* ImageView;
    QMenu* pmClipBoard;  // "Развернуть" (default) and "Выход", without an action of their own
};
