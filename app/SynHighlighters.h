#pragma once
// Syntax highlighting of the program's script, SQL and HTML editors: the Pascal-like script
// language (keywords bold, comments grey $808080, strings, numbers), SQL and HTML. One
// highlighter per editor document; the shared actions module makes them.
//
//   AttachHighlighter(editor->document(), SourceLanguage::Pascal);
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <vector>

enum class SourceLanguage { Pascal, Sql, Html };

class SourceHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    SourceHighlighter(QTextDocument* document, SourceLanguage language);
    SourceLanguage Language() const { return language_; }

    // The formats, for the tests and for editors that show a legend.
    static QTextCharFormat KeywordFormat();
    static QTextCharFormat CommentFormat();
    static QTextCharFormat StringFormat();
    static QTextCharFormat NumberFormat();

protected:
    void highlightBlock(const QString& text) override;

private:
    struct Rule {
        QRegularExpression pattern;
        QTextCharFormat format;
    };
    // A comment or text that may span lines: its start, its end, the block state it leaves.
    struct Span {
        QRegularExpression start, end;
        QTextCharFormat format;
    };
    void spans(const QString& text);

    SourceLanguage language_;
    std::vector<Rule> rules_;
    std::vector<Span> spans_;
};

// Makes a highlighter of the language for the document (owned by the document).
SourceHighlighter* AttachHighlighter(QTextDocument* document, SourceLanguage language);
