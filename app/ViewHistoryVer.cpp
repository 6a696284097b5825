/*
 * Shows a text read-only and without wrapping, and keeps its line count in the status bar. A file
 * and a text passed in directly both end in ShowText, which fills the editor, recounts and shows
 * the frame.
 */
#include "app/ViewHistoryVer.h"

#include "lib/VMess.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QVBoxLayout>

TfmViewHistoryVer::TfmViewHistoryVer(QWidget* owner) : TMDIChild(owner) {
    setWindowTitle(QStringLiteral("История программы"));
    Editor = new QPlainTextEdit(this);
    Editor->setReadOnly(true);
    Editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    Editor->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #C0C0C0; }"));
    sbViewHistory = new QStatusBar(this);
    sbViewHistory->setSizeGripEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Editor);
    layout->addWidget(sbViewHistory);
    resize(600, 400);
}

void TfmViewHistoryVer::LoadFile(const QString& fileName) {
    QFile file(fileName);
    // Text mode turns CR LF into a single line feed while reading.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ShowError(QStringLiteral("Не удаётся открыть файл \"%1\": %2").arg(fileName, file.errorString()));
        // The old text is cleared and the count reset to 0, so a failed load can't leave the
        // previous file on view.
        Editor->clear();
        UpdateLineCount();
        return;
    }
    ShowText(QString::fromUtf8(file.readAll()));
}

void TfmViewHistoryVer::ShowText(const QString& text) {
    Editor->setPlainText(text);
    UpdateLineCount();
    Frame()->show();
}

void TfmViewHistoryVer::UpdateLineCount() {
    // Lines as a text file counts them: a final line end closes the last line.
    const QString text = Editor->toPlainText();
    // Both "a\nb" (1 + 1) and "a\nb\n" (2 + 0) count as 2 lines. Empty text is handled apart,
    // since it would otherwise count as 1.
    const int lines = text.isEmpty() ? 0 : int(text.count(u'\n')) + (text.endsWith(u'\n') ? 0 : 1);
    sbViewHistory->showMessage(QStringLiteral("Всего строк: ") + QString::number(lines));
}

TfmViewHistoryVer* ShowHistoryFile(QWidget* owner, const QString& fileName) {
    auto* viewer = TMDIChildBase::Create<TfmViewHistoryVer>(owner);
    viewer->LoadFile(fileName);
    return viewer;
}
