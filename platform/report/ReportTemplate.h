#pragma once
// Report templates: UTF-8 XML text in our own format, whose page header, body and page footer
// are a subset of XHTML that Qt's text engine lays out. Text may hold placeholders:
//
//   [Name]            a variable (names compared ignoring case; an unknown one stays empty)
//   [Source.FIELD]    a field of a data source at its current row
//   [Name:0.00]       the same with a display format (FormatFloat / FormatDateTime patterns)
//   [[                a literal "["
//   [Page] [Pages]    page number and page count, in the page header and footer only
//
// An element with data-band="Source" is repeated once per row of that source. A picture
// (<img>) may carry a name and a text whose first line says what it shows ("[Чертеж]"); the
// report's picture event fills it. Pictures inside the template are data: URIs only, so a
// template never reads a file.
//
//   <report format="dedar-report" version="1" name="Эскиз" title="Эскиз шкафа">
//     <page size="A4" orientation="portrait" margins="10 10 10 10" font="Arial" font-size="9"/>
//     <header><p>Заказ [ЗаказN]</p></header>
//     <body>
//       <table border="1" width="100%">
//         <thead><tr><th>№</th><th>Элемент</th></tr></thead>
//         <tbody><tr data-band="udReport"><td>[№]</td><td>[Элемент]</td></tr></tbody>
//       </table>
//     </body>
//     <footer><p align="right">Страница [Page] из [Pages]</p></footer>
//   </report>
#include <QByteArray>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <stdexcept>
#include <utility>
#include <vector>

// A template that cannot be read or a report that cannot be built: what went wrong and, for
// template text, where (line and column from 1; 0 when not known).
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message, qint64 line = 0, qint64 column = 0);
    const QString& Message() const { return message_; }
    qint64 Line() const { return line_; }
    qint64 Column() const { return column_; }

private:
    QString message_;
    qint64 line_, column_;
};

// One node of a template's content: an element with its attributes and children, or text.
struct ReportNode {
    enum class Kind { Element, Text };
    Kind kind = Kind::Element;
    QString name;  // tag name of an element; the text of a text node
    std::vector<std::pair<QString, QString>> attributes;
    std::vector<ReportNode> children;
    qint64 line = 0;

    // The attribute's value; empty when it is not there.
    QString Attribute(const QString& attribute) const;
    bool HasAttribute(const QString& attribute) const;
};

struct PageSetup {
    QPageSize::PageSizeId size = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm{10, 10, 10, 10};  // left, top, right, bottom
    QString fontFamily = QStringLiteral("Arial");
    double fontPointSize = 9;

    QPageLayout Layout() const;
};

struct ReportTemplate {
    // The format this program writes and reads; a template of a later version is refused
    // rather than shown wrong.
    static constexpr int kVersion = 1;
    static inline const QString kFormat = QStringLiteral("dedar-report");

    int version = kVersion;
    QString name;
    QString title;
    PageSetup page;
    ReportNode header;  // element nodes <header>, <body>, <footer> (empty when missing)
    ReportNode body;
    ReportNode footer;

    // Reads a template. Throws ReportError with the line and column of what is wrong: not
    // XML, another format, a later version, an element or attribute outside the subset, a
    // picture that is not a data: URI, nesting too deep, a text too large.
    static ReportTemplate Parse(const QByteArray& text);
    // The text of an empty template (a page with an empty body), for the designer.
    static QByteArray BlankText(const QString& name = {});
};

// Limits of what a template may hold: far above any real form, low enough that a damaged blob
// cannot exhaust memory or the stack.
constexpr qsizetype kMaxTemplateBytes = 32 * 1024 * 1024;
constexpr int kMaxTemplateDepth = 64;
