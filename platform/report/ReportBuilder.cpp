/*
 * Expands a parsed template into HTML strings and then fills in page numbers per page. BuildReport
 * runs one Builder over the header, body and footer in turn, and the Builder walks the nodes
 * recursively: bands loop over their source, elements are copied, pictures become numbered
 * resources, and text has its placeholders resolved through the Report. The three parts share the
 * image list and the band row count. Header and footer text stays in an intermediate form, with
 * page tokens kept and a literal "[" doubled, which PageText turns into final HTML. Nothing here
 * calls Begin or End of a source, so that has to happen around BuildReport.
 */
#include "platform/report/ReportBuilder.h"

#include "platform/report/Report.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportValues.h"

#include <QBuffer>
#include <QImageReader>

namespace {

// Elements written as "<br/>", without children or an end tag.
bool isVoidElement(const QString& name) {
    return name == QLatin1String("br") || name == QLatin1String("hr") || name == QLatin1String("img");
}

// "180mm" in pixels of the text engine; other values as they stand.
QString lengthValue(const QString& value) {
    const QString v = value.trimmed();
    if (!v.endsWith(QLatin1String("mm"), Qt::CaseInsensitive)) return value;
    bool ok = false;
    const double mm = v.chopped(2).trimmed().toDouble(&ok);
    // An unreadable or negative length gives an empty string, which pixels() then counts as 0. A
    // good one is rounded to whole pixels: "180mm" is 180 / 25.4 * 96 = 680.3, so "680".
    if (!ok || mm < 0) return {};
    return QString::number(qRound(mm / 25.4 * kCssPixelsPerInch));
}

// A length attribute in pixels; 0 when it is missing or not a number.
double pixels(const QString& value) {
    bool ok = false;
    const double px = lengthValue(value).toDouble(&ok);
    return ok && px > 0 ? px : 0;
}

// A picture of the template; none when it does not read or is larger than kMaxPicturePixels.
QImage dataUriImage(const QString& uri) {
    const qsizetype comma = uri.indexOf(u',');
    // Only the base64 form of a data URI is read; a plain path gives no picture.
    if (comma < 0 || !uri.left(comma).endsWith(QLatin1String(";base64"), Qt::CaseInsensitive)) return {};
    QByteArray bytes = QByteArray::fromBase64(uri.mid(comma + 1).toLatin1());
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    // The size is asked for before the pixels are decoded, so an oversized picture is refused
    // without allocating it. The product is taken in 64 bits because 50000 x 50000 no longer fits
    // an int.
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > kMaxPicturePixels) return {};
    return reader.read();
}

// The size a picture is shown at: the box the template gives, keeping the picture's
// proportions; the missing side from the proportions; no box: the picture's own pixels.
QSizeF pictureSize(const QImage& image, double boxWidth, double boxHeight) {
    const double w = image.width(), h = image.height();
    if (boxWidth > 0 && boxHeight > 0) {
        // The smaller scale keeps both sides inside the box: 400 x 200 in a 100 x 100 box gives
        // min(0.25, 0.5) = 0.25, so 100 x 50. The divisions need a picture with non-zero sides,
        // which picture() checks first.
        const double scale = std::min(boxWidth / w, boxHeight / h);
        return {w * scale, h * scale};
    }
    if (boxWidth > 0) return {boxWidth, h * boxWidth / w};
    if (boxHeight > 0) return {w * boxHeight / h, boxHeight};
    return {w, h};
}

// Holds the state of one build. Create a new one per build, since the row count is not reset
// between parts.
class Builder {
public:
    Builder(Report& report, BuiltReport& out, QStringList* absent) : report_(report), out_(out), absent_(absent) {}

    QString part(const ReportNode& node, bool pageMode) {
        pageMode_ = pageMode;
        QString html;
        children(node, html);
        return html;
    }

private:
    void children(const ReportNode& node, QString& html) {
        for (const ReportNode& child : node.children) {
            // A text node carries its text in the name field.
            if (child.kind == ReportNode::Kind::Text) text(child.name, html);
            else if (child.HasAttribute(QStringLiteral("data-band"))) band(child, html);
            else element(child, html);
        }
    }

    // Repeats the whole element, its own tag included, once per row; a source without rows leaves
    // nothing. A band nested in another rewinds its source for each outer row.
    void band(const ReportNode& node, QString& html) {
        const QString name = node.Attribute(QStringLiteral("data-band")).trimmed();
        ReportDataSource* source = report_.FindDataSource(name);
        if (!source && absent_) {
            if (!absent_->contains(name)) absent_->append(name);
            element(node, html);  // once, its fields empty: the layout shows
            return;
        }
        if (!source) throw ReportError(QStringLiteral("Источник данных «%1» не найден").arg(name), node.line, 1);
        source->First();
        while (!source->Eof()) {
            // The count runs over all bands of the build, nested ones and those of header and
            // footer included: two bands of 600,000 rows each stop during the second. The limit
            // itself is allowed; the row after it throws before it is expanded.
            if (++bandRows_ > kMaxBandRows)
                throw ReportError(QStringLiteral("Источник данных «%1» не кончается: больше %2 строк")
                                      .arg(name)
                                      .arg(kMaxBandRows));
            // Expand before Next, because placeholders and event handlers read the source's
            // current row.
            element(node, html);
            source->Next();
        }
    }

    void element(const ReportNode& node, QString& html) {
        if (node.name == QLatin1String("img")) return picture(node, html);
        html += u'<';
        html += node.name;
        for (const auto& [key, value] : node.attributes) {
            // The band marker is for the builder alone and stays out of the HTML.
            if (key == QLatin1String("data-band")) continue;
            const bool length = key == QLatin1String("width") || key == QLatin1String("height");
            // Attribute values are escaped but not searched for placeholders.
            attribute(key, length ? lengthValue(value) : value, html);
        }
        if (isVoidElement(node.name)) {
            html += QLatin1String("/>");
            return;
        }
        html += u'>';
        children(node, html);
        html += QLatin1String("</");
        html += node.name;
        html += u'>';
    }

    void attribute(const QString& key, const QString& value, QString& html) {
        html += u' ';
        html += key;
        html += QLatin1String("=\"");
        escaped(value, html);
        html += u'"';
    }

    // Runs for each band row again, so a handler can give every row its own picture. Changes the
    // handler makes to Name or Memo are not read back; only Picture counts.
    void picture(const ReportNode& node, QString& html) {
        ReportView view;
        view.Name = node.Attribute(QStringLiteral("name"));
        view.Memo = node.Attribute(QStringLiteral("text")).split(u'\n');
        if (node.HasAttribute(QStringLiteral("src"))) view.Picture = dataUriImage(node.Attribute(QStringLiteral("src")));
        // The handler is called even when the template gives no readable picture, so it can supply
        // one, or clear the one given. With none left the element is dropped.
        if (report_.OnBeforePrint) report_.OnBeforePrint(view);
        if (view.Picture.isNull() || view.Picture.width() <= 0 || view.Picture.height() <= 0) return;
        // Numbered from the shared image list, so names stay unique across header, body and
        // footer: "report-image:1", then "report-image:2". The name must be made before the
        // picture is appended.
        const QString resource = kReportImageScheme + u':' + QString::number(out_.images.size() + 1);
        const QSizeF size = pictureSize(view.Picture, pixels(node.Attribute(QStringLiteral("width"))),
                                        pixels(node.Attribute(QStringLiteral("height"))));
        out_.images.emplace_back(resource, view.Picture);
        html += QLatin1String("<img");
        attribute(QStringLiteral("src"), resource, html);
        attribute(QStringLiteral("width"), QString::number(size.width(), 'f', 1), html);
        attribute(QStringLiteral("height"), QString::number(size.height(), 'f', 1), html);
        // Other attributes, such as name and text, served the event and are not written.
        for (const char* kept : {"align", "style"})
            if (node.HasAttribute(QLatin1String(kept))) attribute(QLatin1String(kept), node.Attribute(QLatin1String(kept)), html);
        html += QLatin1String("/>");
    }

    // Text with its placeholders replaced.
    void text(const QString& t, QString& html) {
        const qsizetype n = t.size();
        for (qsizetype i = 0; i < n; ++i) {
            const QChar c = t[i];
            if (c != u'[') {
                escapedChar(c, html);
                continue;
            }
            // "[[" stands for one "[". In a header or footer it stays doubled until PageText
            // halves it, so "[[x]" ends as "[x]" either way.
            if (i + 1 < n && t[i + 1] == u'[') {
                html += pageMode_ ? QLatin1String("[[") : QLatin1String("[");
                ++i;
                continue;
            }
            const qsizetype end = placeholderEnd(t, i);
            if (end < 0) {
                escapedChar(c, html);
                continue;
            }
            placeholder(t.mid(i + 1, end - i - 1), html);
            // Continues after the "]". The inserted value is not scanned, so brackets in data
            // cannot start another placeholder.
            i = end;
        }
    }

    // The "]" closing the placeholder that starts at `open`; -1 when there is none.
    static qsizetype placeholderEnd(const QString& t, qsizetype open) {
        // Room for kMaxPlaceholderLength characters and the closing bracket.
        const qsizetype limit = std::min(t.size(), open + 1 + kMaxPlaceholderLength + 1);
        for (qsizetype j = open + 1; j < limit; ++j) {
            const QChar c = t[j];
            if (c == u']') return j;
            // A second "[" or a line break ends the search, so in "[a [b]" the first bracket is
            // plain text and "[b]" is the placeholder.
            if (c == u'[' || c == u'\n' || c == u'\r') return -1;
        }
        return -1;
    }

    void placeholder(const QString& token, QString& html) {
        // Only the first colon separates the format: "[Time:hh:mm]" gives the name "Time" and the
        // format "hh:mm".
        const qsizetype colon = token.indexOf(u':');
        const QString name = (colon < 0 ? token : token.left(colon)).trimmed();
        const QString format = colon < 0 ? QString() : token.mid(colon + 1);
        if (pageMode_ && (name.compare(QLatin1String("Page"), Qt::CaseInsensitive) == 0 ||
                          name.compare(QLatin1String("Pages"), Qt::CaseInsensitive) == 0)) {
            // Written in one exact spelling, since PageText matches case: "[ page ]" becomes
            // "[Page]". A format after the colon is dropped. In the body these names are resolved
            // like others.
            html += name.size() == 4 ? QLatin1String("[Page]") : QLatin1String("[Pages]");
            return;
        }
        escaped(ReportValueText(report_.Resolve(name), format), html);
    }

    void escaped(const QString& s, QString& html) const {
        for (QChar c : s) escapedChar(c, html);
    }

    void escapedChar(QChar c, QString& html) const {
        switch (c.unicode()) {
        case u'&': html += QLatin1String("&amp;"); break;
        case u'<': html += QLatin1String("&lt;"); break;
        case u'>': html += QLatin1String("&gt;"); break;
        case u'"': html += QLatin1String("&quot;"); break;
        // Doubled in header and footer so that a value reading "[Page]" is printed as it stands
        // instead of turning into a number.
        case u'[': html += pageMode_ ? QLatin1String("[[") : QLatin1String("["); break;
        default: html += c;
        }
    }

    Report& report_;
    BuiltReport& out_;
    QStringList* absent_;
    bool pageMode_ = false;
    int bandRows_ = 0;
};

}  // namespace

BuiltReport BuildReport(Report& report, const ReportTemplate& source, QStringList* absentSources) {
    BuiltReport out;
    out.page = source.page;
    out.title = source.title;
    Builder builder(report, out, absentSources);
    // The parts are expanded in this order, which is also the order in which event handlers run
    // and images are numbered.
    out.headerHtml = builder.part(source.header, true);
    out.bodyHtml = builder.part(source.body, false);
    out.footerHtml = builder.part(source.footer, true);
    return out;
}

// Undoes the intermediate form in a single pass: for page 2 of 5, "[Page]/[Pages] [[a]" becomes
// "2/5 [a]".
QString PageText(const QString& html, int page, int pages) {
    QString out;
    out.reserve(html.size());
    const qsizetype n = html.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (html[i] != u'[') {
            out += html[i];
        } else if (i + 1 < n && html[i + 1] == u'[') {
            out += u'[';
            ++i;
        } else if (QStringView(html).mid(i).startsWith(QLatin1String("[Pages]"))) {
            out += QString::number(pages);
            // One less than the token's length, as the loop adds the last step.
            i += 6;
        } else if (QStringView(html).mid(i).startsWith(QLatin1String("[Page]"))) {
            out += QString::number(page);
            i += 5;
        } else {
            out += u'[';
        }
    }
    return out;
}

// An exact search is enough because the builder writes both tokens in one spelling.
bool HasPageNumbers(const QString& html) {
    return html.contains(QLatin1String("[Page]")) || html.contains(QLatin1String("[Pages]"));
}
