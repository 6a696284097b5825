#pragma once
// "История программы": a read-only view of a text file (the version history; the shared
// actions also show query texts in it), with its line count in the status bar.
#include "lib/window/MDIChild.h"

class QPlainTextEdit;
class QStatusBar;

class TfmViewHistoryVer : public TMDIChild {
    Q_OBJECT
public:
    explicit TfmViewHistoryVer(QWidget* owner = nullptr);

    QPlainTextEdit* Editor;
    QStatusBar* sbViewHistory;

    // Replaces the text by the file's lines and shows the window. A file that cannot be read:
    // the error box, the view stays empty.
    void LoadFile(const QString& fileName);
    void UpdateLineCount();
    // Shows a text (a query's) instead of a file.
    void ShowText(const QString& text);
};

// The open viewer brought to the front and loaded again, or a new one.
TfmViewHistoryVer* ShowHistoryFile(QWidget* owner, const QString& fileName);
