/*
 * Reads a report template from XML into a ReportTemplate tree and refuses elements and attributes
 * that are not on its lists. Parse checks the size of the text and gives it to Reader, which goes
 * through the stream once: readRoot checks format and version, readPage fills the page setup, and
 * the sections go to readChildren and readElement, which call each other down the tree. They share
 * one QXmlStreamReader, so readPage, readChildren and readElement each have to stop right after
 * the end tag of their element. The first problem found throws a ReportError, and no partial
 * template comes out.
 */
#include "platform/report/ReportTemplate.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QXmlStreamReader>

// A line above 0 puts the position in front of the message. The message is filled in last, so a %1
// inside it is left alone. message_ is read back from the base class, which is built first, so
// both hold the same text.
ReportError::ReportError(const QString& message, qint64 line, qint64 column)
    : std::runtime_error((line > 0 ? QStringLiteral("Строка %1, позиция %2: %3").arg(line).arg(column).arg(message)
                                   : message)
                             .toStdString()),
      message_(QString::fromStdString(what())),
      line_(line),
      column_(column) {}

// An absent attribute gives the same empty string as one written with an empty value; HasAttribute
// tells the two apart.
QString ReportNode::Attribute(const QString& attribute) const {
    for (const auto& [key, value] : attributes)
        if (key == attribute) return value;
    return {};
}

bool ReportNode::HasAttribute(const QString& attribute) const {
    for (const auto& a : attributes)
        if (a.first == attribute) return true;
    return false;
}

QPageLayout PageSetup::Layout() const {
    // The unit has to be given, since QPageLayout takes margins as points by default.
    return QPageLayout(QPageSize(size), orientation, marginsMm, QPageLayout::Millimeter);
}

namespace {

// The XHTML subset: what Qt's text engine lays out, nothing that reaches outside the template.
const QSet<QString>& contentElements() {
    // Built at the first call and kept. Names are compared exactly, so a capital P is refused
    // though p is allowed.
    static const QSet<QString> names{
        QStringLiteral("p"),     QStringLiteral("div"),    QStringLiteral("span"),  QStringLiteral("h1"),
        QStringLiteral("h2"),    QStringLiteral("h3"),     QStringLiteral("h4"),    QStringLiteral("h5"),
        QStringLiteral("h6"),    QStringLiteral("b"),      QStringLiteral("strong"), QStringLiteral("i"),
        QStringLiteral("em"),    QStringLiteral("u"),      QStringLiteral("s"),     QStringLiteral("small"),
        QStringLiteral("big"),   QStringLiteral("sub"),    QStringLiteral("sup"),   QStringLiteral("font"),
        QStringLiteral("br"),    QStringLiteral("hr"),     QStringLiteral("table"), QStringLiteral("thead"),
        QStringLiteral("tbody"), QStringLiteral("tfoot"),  QStringLiteral("tr"),    QStringLiteral("th"),
        QStringLiteral("td"),    QStringLiteral("ul"),     QStringLiteral("ol"),    QStringLiteral("li"),
        QStringLiteral("pre"),   QStringLiteral("code"),   QStringLiteral("img"),   QStringLiteral("center"),
        QStringLiteral("blockquote"), QStringLiteral("nobr")};
    return names;
}

const QSet<QString>& contentAttributes() {
    // Accepted on any element of the list above. src is not here, so only img can carry it,
    // through pictureAttributes.
    static const QSet<QString> names{
        QStringLiteral("style"),   QStringLiteral("align"),       QStringLiteral("valign"),
        QStringLiteral("width"),   QStringLiteral("height"),      QStringLiteral("bgcolor"),
        QStringLiteral("color"),   QStringLiteral("face"),        QStringLiteral("size"),
        QStringLiteral("border"),  QStringLiteral("cellspacing"), QStringLiteral("cellpadding"),
        QStringLiteral("colspan"), QStringLiteral("rowspan"),     QStringLiteral("nowrap"),
        QStringLiteral("dir"),     QStringLiteral("data-band")};
    return names;
}

const QSet<QString>& pictureAttributes() {
    static const QSet<QString> names{QStringLiteral("name"), QStringLiteral("text"), QStringLiteral("src")};
    return names;
}

const QSet<QString>& pageAttributes() {
    // readPage has a branch for the first four and takes what is left as font-size, so a name
    // added here needs its own branch there.
    static const QSet<QString> names{QStringLiteral("size"), QStringLiteral("orientation"),
                                     QStringLiteral("margins"), QStringLiteral("font"),
                                     QStringLiteral("font-size")};
    return names;
}

struct PageSizeName {
    const char* name;
    QPageSize::PageSizeId id;
};
constexpr PageSizeName kPageSizes[] = {{"A3", QPageSize::A3},         {"A4", QPageSize::A4},
                                       {"A5", QPageSize::A5},         {"B5", QPageSize::B5},
                                       {"Letter", QPageSize::Letter}, {"Legal", QPageSize::Legal}};

// Margins and font sizes a page may have, in millimetres and points.
constexpr double kMaxMarginMm = 100;
constexpr double kMinFontPoints = 4;
constexpr double kMaxFontPoints = 72;

// Sizes a template may give, so that no cell or margin can make the text engine lay out
// pages without end: lengths in pixels (96 per inch: about half a metre), millimetres, per
// cent, and the cells a cell may span.
constexpr double kMaxLengthPixels = 2000;
constexpr double kMaxLengthMm = 500;
constexpr double kMaxPercent = 100;
constexpr int kMaxSpan = 100;

// Why a sizing attribute's value is refused; empty when it is fine.
QString badSize(const QString& name, const QString& value) {
    // One number of at most 6 digits before the point and 4 after it, then an optional unit: "12.5
    // mm" gives 12.5 and mm. A sign does not match, so negative sizes are refused.
    static const QRegularExpression length(QStringLiteral("^\\s*(\\d{1,6}(?:\\.\\d{1,4})?)\\s*(mm|px|%)?\\s*$"));
    // The look-behind skips digits that continue something else: nothing of #112233 is taken, nor
    // the 1 of h1, while margin:3000px gives 3000.
    static const QRegularExpression styleNumber(QStringLiteral("(?<![#\\w.])\\d+(?:\\.\\d+)?"));
    static const QRegularExpression exponent(QStringLiteral("\\d[eE][+-]?\\d"));
    if (name == QLatin1String("style")) {
        // styleNumber would see only the 1 of 1e9, so exponents are refused before the numbers are
        // compared.
        if (exponent.match(value).hasMatch()) return QStringLiteral("числа с порядком в стилях не допускаются");
        for (auto it = styleNumber.globalMatch(value); it.hasNext();)
            if (it.next().captured().toDouble() > kMaxLengthPixels)
                return QStringLiteral("числа в стилях не больше %1").arg(kMaxLengthPixels);
        return {};
    }
    const bool span = name == QLatin1String("colspan") || name == QLatin1String("rowspan");
    const bool box = name == QLatin1String("width") || name == QLatin1String("height");
    if (!span && !box && name != QLatin1String("border") && name != QLatin1String("cellspacing") &&
        name != QLatin1String("cellpadding"))
        return {};
    const QRegularExpressionMatch m = length.match(value);
    const QString unit = m.captured(2);
    // Units are for width and height alone: "2px" is refused for border and accepted for width.
    if (!m.hasMatch() || (!box && !unit.isEmpty()))
        return QStringLiteral("%1 должен быть числом%2").arg(name, box ? QStringLiteral(" (с mm, px или %)") : QString());
    const double number = m.captured(1).toDouble();
    // A width of 600mm is over the 500 allowed, while 600 or 600px stays under the limit of 2000.
    const double limit = span ? kMaxSpan : unit == QLatin1String("mm") ? kMaxLengthMm
                                         : unit == QLatin1String("%") ? kMaxPercent : kMaxLengthPixels;
    if (number > limit) return QStringLiteral("%1 не больше %2%3").arg(name).arg(limit).arg(unit);
    return {};
}

class Reader {
public:
    explicit Reader(const QByteArray& text) : xml_(text) {}

    ReportTemplate read() {
        ReportTemplate t;
        if (!nextElement()) fail(QStringLiteral("нет элемента report: это не шаблон отчёта"));
        if (xml_.name() != QLatin1String("report")) fail(QStringLiteral("это не шаблон отчёта (нет элемента report)"));
        readRoot(t);
        // One flag each for header, body and footer, by the index worked out below. A second
        // section of a kind is refused before its nodes could be added to those of the first.
        bool seen[3] = {false, false, false};
        while (nextElement()) {
            const QString name = xml_.name().toString();
            if (name == QLatin1String("page")) {
                readPage(t.page);
            } else {
                int index = name == QLatin1String("header") ? 0 : name == QLatin1String("body") ? 1
                          : name == QLatin1String("footer") ? 2 : -1;
                if (index < 0) fail(QStringLiteral("неизвестный раздел отчёта <%1>").arg(name));
                if (seen[index]) fail(QStringLiteral("раздел <%1> повторяется").arg(name));
                seen[index] = true;
                ReportNode& part = index == 0 ? t.header : index == 1 ? t.body : t.footer;
                part.name = name;
                part.line = xml_.lineNumber();
                // Depth 1 is the level of the section's own children. The call reads up to the
                // section's end tag, which the loop relies on to find the next section.
                readChildren(part, 1);
            }
        }
        if (xml_.hasError()) failXml();
        return t;
    }

private:
    // The position is where the reader stands at the moment of the call. Being noreturn lets the
    // switch cases below end in fail without a break.
    [[noreturn]] void fail(const QString& message) {
        throw ReportError(message, xml_.lineNumber(), xml_.columnNumber());
    }
    // An error of the XML itself (Qt words it in English).
    [[noreturn]] void failXml() { fail(QStringLiteral("ошибка XML: ") + xml_.errorString()); }

    // The next start element at the current level, skipping text between sections; false at
    // the end of the enclosing element.
    bool nextElement() {
        // Comments, processing instructions and the XML declaration go through default and are
        // skipped. After true the caller has to read that element to its end, or the next call
        // would return its first child as if it were a neighbour.
        while (!xml_.atEnd()) {
            switch (xml_.readNext()) {
            case QXmlStreamReader::StartElement: return true;
            case QXmlStreamReader::EndElement: return false;
            // A DTD can declare entities that expand to far more text than the size limit in Parse
            // lets in.
            case QXmlStreamReader::DTD: fail(QStringLiteral("объявления DTD в шаблоне не допускаются"));
            case QXmlStreamReader::EntityReference: fail(QStringLiteral("неизвестная ссылка на сущность"));
            case QXmlStreamReader::Characters:
                if (!xml_.isWhitespace()) fail(QStringLiteral("текст вне разделов отчёта"));
                break;
            case QXmlStreamReader::Invalid: failXml();
            default: break;
            }
        }
        // atEnd also becomes true when reading breaks off on an error, so the end of the loop
        // alone does not mean the text was complete.
        if (xml_.hasError()) failXml();
        return false;
    }

    void readRoot(ReportTemplate& t) {
        const auto attrs = xml_.attributes();
        // The format is checked first, so a foreign XML file is refused for what it is and not for
        // a version it lacks.
        if (attrs.value(QLatin1String("format")) != ReportTemplate::kFormat)
            fail(QStringLiteral("это не шаблон отчёта этой программы (format=\"%1\")")
                     .arg(attrs.value(QLatin1String("format")).toString()));
        bool ok = false;
        const int version = attrs.value(QLatin1String("version")).toInt(&ok);
        // toInt clears ok for a missing or non-numeric version. Versions from 1 up to kVersion are
        // accepted.
        if (!ok || version < 1) fail(QStringLiteral("у шаблона нет номера версии"));
        if (version > ReportTemplate::kVersion)
            fail(QStringLiteral("шаблон версии %1 сделан более новой программой (эта читает версию %2)")
                     .arg(version)
                     .arg(ReportTemplate::kVersion));
        t.version = version;
        t.name = attrs.value(QLatin1String("name")).toString();
        t.title = attrs.value(QLatin1String("title")).toString();
    }

    void readPage(PageSetup& page) {
        for (const QXmlStreamAttribute& a : xml_.attributes()) {
            const QString name = a.name().toString();
            const QString value = a.value().toString().trimmed();
            if (!pageAttributes().contains(name)) fail(QStringLiteral("неизвестный атрибут страницы %1").arg(name));
            if (name == QLatin1String("size")) {
                page.size = pageSize(value);
            } else if (name == QLatin1String("orientation")) {
                if (value == QLatin1String("portrait")) page.orientation = QPageLayout::Portrait;
                else if (value == QLatin1String("landscape")) page.orientation = QPageLayout::Landscape;
                else fail(QStringLiteral("ориентация страницы должна быть portrait или landscape"));
            } else if (name == QLatin1String("margins")) {
                page.marginsMm = margins(value);
            } else if (name == QLatin1String("font")) {
                page.fontFamily = value;
            } else {
                bool ok = false;
                double size = value.toDouble(&ok);
                if (!ok || size < kMinFontPoints || size > kMaxFontPoints)
                    fail(QStringLiteral("размер шрифта должен быть от %1 до %2").arg(kMinFontPoints).arg(kMaxFontPoints));
                page.fontPointSize = size;
            }
        }
        // This call also consumes the end tag of page. Without it read() would take that tag for
        // the end of the report and leave out the sections after it.
        if (nextElement()) fail(QStringLiteral("элемент page не может содержать других элементов"));
    }

    QPageSize::PageSizeId pageSize(const QString& value) {
        // Case does not matter, so a4 is A4. fail does not return, so no value is needed after the
        // loop.
        for (const PageSizeName& s : kPageSizes)
            if (value.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0) return s.id;
        fail(QStringLiteral("неизвестный размер страницы %1").arg(value));
    }

    QMarginsF margins(const QString& value) {
        const QStringList parts = value.split(u' ', Qt::SkipEmptyParts);
        double m[4];
        // m is filled only while ok holds and read only when all four numbers are good. The order
        // is that of QMarginsF: "20 10 15 5" is left 20, top 10, right 15, bottom 5.
        bool ok = parts.size() == 4;
        for (int i = 0; ok && i < 4; ++i) {
            m[i] = parts[i].toDouble(&ok);
            ok = ok && m[i] >= 0 && m[i] <= kMaxMarginMm;
        }
        if (!ok) fail(QStringLiteral("поля страницы: четыре числа миллиметров от 0 до %1 (слева сверху справа снизу)").arg(kMaxMarginMm));
        return QMarginsF(m[0], m[1], m[2], m[3]);
    }

    void readChildren(ReportNode& parent, int depth) {
        // Keeps the recursion, and so the stack, bounded. The check runs for childless elements
        // too: a section starts at 1 and each element reads its children one deeper, so with a
        // limit of N at most N - 1 elements nest inside a section.
        if (depth > kMaxTemplateDepth) fail(QStringLiteral("вложенность элементов больше %1").arg(kMaxTemplateDepth));
        while (!xml_.atEnd()) {
            switch (xml_.readNext()) {
            case QXmlStreamReader::StartElement: parent.children.push_back(readElement(depth)); break;
            case QXmlStreamReader::EndElement: return;
            case QXmlStreamReader::Characters: {
                // The stream can deliver one run of text in several pieces, for instance around a
                // comment, which is skipped. They are joined in one Text node, which keeps its
                // text in name: "a", a comment and "b" give "ab". White space is kept as it comes.
                if (!parent.children.empty() && parent.children.back().kind == ReportNode::Kind::Text) {
                    parent.children.back().name += xml_.text();
                } else {
                    ReportNode text;
                    text.kind = ReportNode::Kind::Text;
                    text.name = xml_.text().toString();
                    text.line = xml_.lineNumber();
                    parent.children.push_back(std::move(text));
                }
                break;
            }
            case QXmlStreamReader::DTD: fail(QStringLiteral("объявления DTD в шаблоне не допускаются"));
            case QXmlStreamReader::EntityReference: fail(QStringLiteral("неизвестная ссылка на сущность"));
            case QXmlStreamReader::Invalid: failXml();
            default: break;
            }
        }
        if (xml_.hasError()) failXml();
    }

    ReportNode readElement(int depth) {
        ReportNode node;
        node.name = xml_.name().toString();
        node.line = xml_.lineNumber();
        if (!contentElements().contains(node.name)) fail(QStringLiteral("элемент <%1> в шаблоне не допускается").arg(node.name));
        const bool picture = node.name == QLatin1String("img");
        for (const QXmlStreamAttribute& a : xml_.attributes()) {
            // The name with its prefix, so x:style is not taken for style.
            const QString name = a.qualifiedName().toString();
            const QString value = a.value().toString();
            if (!contentAttributes().contains(name) && !(picture && pictureAttributes().contains(name)))
                fail(QStringLiteral("атрибут %1 у <%2> не допускается").arg(name, node.name));
            // A url() could make a style load something from outside the template; src, likewise,
            // has to hold its picture as data.
            if (name == QLatin1String("style") && value.contains(QLatin1String("url("), Qt::CaseInsensitive))
                fail(QStringLiteral("ссылки url() в стилях не допускаются"));
            if (name == QLatin1String("src") && !value.startsWith(QLatin1String("data:image/"), Qt::CaseInsensitive))
                fail(QStringLiteral("рисунок шаблона задаётся только как data:image/...;base64,..."));
            if (const QString why = badSize(name, value); !why.isEmpty()) fail(why);
            node.attributes.emplace_back(name, value);
        }
        // Reads through this element's end tag, so the calling readChildren goes on with the next
        // sibling.
        readChildren(node, depth + 1);
        return node;
    }

    QXmlStreamReader xml_;
};

}  // namespace

ReportTemplate ReportTemplate::Parse(const QByteArray& text) {
    // The size is checked before a Reader is made, so an oversized text is not parsed at all.
    if (text.size() > kMaxTemplateBytes)
        throw ReportError(QStringLiteral("шаблон отчёта больше %1 МБ").arg(kMaxTemplateBytes / (1024 * 1024)));
    return Reader(text).read();
}

QByteArray ReportTemplate::BlankText(const QString& name) {
    QString text = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<report format=\"%1\" version=\"%2\" name=\"%3\">\n"
        "  <page size=\"A4\" orientation=\"portrait\" margins=\"10 10 10 10\" font=\"Arial\" font-size=\"9\"/>\n"
        "  <body>\n"
        "    <p></p>\n"
        "  </body>\n"
        "</report>\n");
    // The name goes in last, so a %1 in it stays as typed, and it is escaped because it stands
    // between double quotes in an attribute. Format and version are the constants readRoot
    // compares with, so the blank text follows a change of either.
    return text.arg(kFormat).arg(kVersion).arg(name.toHtmlEscaped()).toUtf8();
}
