/*
 * Keeps the log's lines in order and passes each to the view when there is one; both kinds of
 * Failure also raise the error count.
 */
#include "setup/SetupLog.h"

#include "setup/SetupError.h"

#include <QRegularExpression>

void TSetupLog::AddLine(const QString& text) {
    // CR LF is tried first and so counts as one break: "a\r\nb" gives two lines, not three.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    for (const QString& line : text.split(lineBreak)) {
        lines_ << line;
        if (view_) view_->AddLine(line);
    }
}

void TSetupLog::Failure(const TSetupError& error, const QString& text) {
    ++errorCount_;
    AddLine(error.ErrorLine());
    AddLine(text);
}

void TSetupLog::Failure(const QString& text) {
    ++errorCount_;
    AddLine(text);
}
