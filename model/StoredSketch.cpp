#include "model/StoredSketch.h"

#include "platform/base/Abort.h"
#include "lib/ByteScan.h"
#include "lib/LegacyCodecs.h"
#include "lib/VMess.h"
#include "lib/XMLScanner.h"
#include "model/FirmDedarSets.h"
#include "model/ModelDedar.h"

#include <zlib.h>

#include <algorithm>

namespace {

// True when every line break of the text is CR LF and it ends with one (or is empty): the
// text is already in lines, as the program writes it.
bool InLines(QByteArrayView text) {
    if (text.isEmpty()) return true;
    if (text.back() != '\n') return false;
    qsizetype cr = -1;  // the CR that waits for its LF
    return bytescan::ForEachOfTwo(text, '\r', '\n', [&](qsizetype at, char c) {
        if (c == '\r') {
            if (cr >= 0) return false;
            cr = at;
            return true;
        }
        const bool paired = cr >= 0 && cr == at - 1;
        cr = -1;
        return paired;
    });
}

// The document text as lines, each followed by CR LF.
QByteArray AsLines(QByteArrayView text) {
    QByteArray out;
    out.reserve(text.size() + 2);
    AppendLinesCrLf(out, text);
    return out;
}

QByteArray Deflate(QByteArrayView text) {
    uLongf size = compressBound(uLong(text.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    const int rc = compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                             reinterpret_cast<const Bytef*>(text.data()), uLong(text.size()),
                             Z_BEST_COMPRESSION);
    if (rc != Z_OK) throw ESketchError(QStringLiteral("Эскиз не сжат: ошибка zlib %1.").arg(rc));
    out.truncate(qsizetype(size));
    return out;
}

bool IsBlankText(QByteArrayView text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20; });
}

[[noreturn]] void Damaged(const QString& why) {
    throw ESketchError(QStringLiteral("Сжатый эскиз повреждён и не загружен: %1.").arg(why));
}

// The whole zlib stream, at most kSketchMaxText bytes; bytes after the stream's end are
// ignored.
QByteArray Inflate(QByteArrayView data) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) throw ESketchError(QStringLiteral("Не хватает памяти для распаковки эскиза."));
    struct End {
        z_stream& z;
        ~End() { inflateEnd(&z); }
    } end{z};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = uInt(data.size());
    QByteArray out;
    constexpr qsizetype kChunk = 256 * 1024;
    for (;;) {
        const qsizetype done = out.size();
        if (done >= kSketchMaxText)
            Damaged(QStringLiteral("после распаковки он больше %1 МБ").arg(kSketchMaxText >> 20));
        out.resize(std::min(done + std::max(kChunk, done), kSketchMaxText));
        z.next_out = reinterpret_cast<Bytef*>(out.data() + done);
        z.avail_out = uInt(out.size() - done);
        const int rc = inflate(&z, Z_NO_FLUSH);
        out.truncate(out.size() - qsizetype(z.avail_out));
        if (rc == Z_STREAM_END) return out;
        if (rc == Z_BUF_ERROR || (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0))
            Damaged(QStringLiteral("данные обрываются"));
        if (rc != Z_OK) Damaged(QString::fromLatin1(z.msg ? z.msg : zError(rc)));
    }
}

QByteArray DecodeLegacy(const QString& mark, QByteArrayView data) {
    try {
        return mark == kSketchBpe ? BPEDecompress(data, 0, kSketchMaxText)
                                  : SplayDecompress(data, 0, kSketchMaxText);
    } catch (const LegacyCodecError& e) {
        throw ESketchError(QStringLiteral("Эскиз старого формата «%1» повреждён и не загружен: %2.")
                               .arg(mark, QString::fromUtf8(e.what())));
    }
}

}  // namespace

ESketchError::ESketchError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

TStoredSketch EncodeSketch(QByteArrayView documentText, bool compress) {
    if (!compress) return {QString(), documentText.toByteArray()};
    return {kSketchZlib, Deflate(AsLines(documentText))};
}

QByteArray DecodeSketch(const QString& compression, QByteArrayView data) {
    if (compression == kSketchBpe || compression == kSketchSqz) return DecodeLegacy(compression, data);
    if (compression == kSketchZlib) {
        if (data.isEmpty()) return {};
        QByteArray text = Inflate(data);
        // What the program wrote is in lines already: kept, not copied.
        return InLines(text) ? text : AsLines(text);
    }
    return data.toByteArray();
}

TStoredSketch SaveSketch(const TModelDedar_ListCollection& model) {
    return EncodeSketch(model.GetXMLText(), Firm_Dedar_Sets().IsArhivModel);
}

XMLReadReport LoadSketch(TModelDedar_ListCollection& model, const QString& compression,
                         QByteArrayView data) {
    return LoadSketchText(model, DecodeSketch(compression, data));
}

XMLReadReport LoadSketchText(TModelDedar_ListCollection& model, QByteArrayView text) {
    // The scratch model starts from the model's own properties, so that what the document
    // leaves out keeps its value, and runs no door-system script while it reads.
    TModelDedar_ListCollection scratch;
    scratch.SysParam()->SetdmDedar_Compil(nullptr);
    scratch.AssignSketchProperties(model);
    xmlscan::MarkupMap map(text);  // mapped once for the check and the read
    bool found = false;
    xmlscan::FindElementText(text, scratch.GetTagName(), &found);
    if (!found && !IsBlankText(text))
        throw ESketchError(QStringLiteral("Эскиз повреждён и не загружен: в нём нет элемента «%1».")
                               .arg(QString::fromLatin1(scratch.GetTagName())));
    XMLReadReport report;
    try {
        report = scratch.SetXML(text);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        throw ESketchError(QStringLiteral("Эскиз повреждён и не загружен: %1").arg(ErrorMessage(e)));
    }
    model.TakeSketch(scratch);
    if (!report.clean()) ShowError(report.text());
    return report;
}
