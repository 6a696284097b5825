#include "lib/SettingsText.h"

#include "lib/VMess.h"

namespace {

struct BlockComment {
    QLatin1StringView open;
    QLatin1StringView close;
};

// Stripped in this order, each kind completely before the next.
constexpr BlockComment kBlockComments[] = {
    {QLatin1StringView("/*"), QLatin1StringView("*/")},
    {QLatin1StringView("{"), QLatin1StringView("}")},
    {QLatin1StringView("(*"), QLatin1StringView("*)")},
};

// A "//" comment ends before the next line break. The texts were written with CR LF, but a
// text saved with bare LF must not lose everything after its first comment.
void StripLineComments(QString& text) {
    for (qsizetype start = text.indexOf(QLatin1StringView("//")); start >= 0;
         start = text.indexOf(QLatin1StringView("//"), start)) {
        qsizetype end = start;
        while (end < text.size() && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n'))
            ++end;
        text.remove(start, end - start);
    }
}

// Removes every comment of one kind; false (after the error box) on an unpaired marker.
bool StripBlocks(QString& text, const BlockComment& kind) {
    for (;;) {
        qsizetype open = text.indexOf(kind.open);
        if (open < 0) {
            if (text.indexOf(kind.close) < 0) return true;
            ShowError(QStringLiteral("Не найдено начало комментария"));
            return false;
        }
        qsizetype close = text.indexOf(kind.close, open + kind.open.size());
        if (close < 0) {
            ShowError(QStringLiteral("Не найдено завершение комментария"));
            return false;
        }
        text.remove(open, close + kind.close.size() - open);
    }
}

}  // namespace

QString StripComments(const QString& text) {
    QString result = text;
    StripLineComments(result);
    for (const BlockComment& kind : kBlockComments)
        if (!StripBlocks(result, kind)) return QString();
    return result;
}

QString KeyOf(const QString& line) {
    qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) return QString();
    return line.left(eq).trimmed().toUpper();
}

QString ValueOf(const QString& line) {
    qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) return line.trimmed();
    return line.mid(eq + 1).trimmed();
}

bool SettingsBool(const QString& value) { return value.toUpper() == QStringLiteral("ДА"); }
