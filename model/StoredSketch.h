#pragma once
// The stored sketch: the model's XML text in the blob MODELSHKAF of a ZAKAZ row, plain or as
// a zlib stream as the row's COMPRESSION says ("ZLIB"; empty or NULL for plain text; "BPE"
// and "SQZ" in rows of older versions, which are read but never written).
//
//   TStoredSketch row = SaveSketch(model);                 // by the firm's IsArhivModel
//   LoadSketch(model, row.Compression, row.Data);          // ESketchError when damaged:
//                                                          // the model stays as it was
#include "lib/XMLObject.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <stdexcept>

class TModelDedar_ListCollection;

// The two columns of a sketch row.
struct TStoredSketch {
    QString Compression;  // "ZLIB", or empty for plain text (NULL in the row)
    QByteArray Data;      // MODELSHKAF
};

// The COMPRESSION marks, compared exactly (case-sensitive).
inline const QString kSketchZlib = QStringLiteral("ZLIB");
inline const QString kSketchBpe = QStringLiteral("BPE");
inline const QString kSketchSqz = QStringLiteral("SQZ");

// Far above any real cabinet (a few megabytes of text at most); a blob that unpacks past it
// is damaged, and would otherwise fill the memory.
inline constexpr qsizetype kSketchMaxText = qsizetype(64) * 1024 * 1024;

// A blob that cannot be turned into the document text. The text says why, for the user.
class ESketchError : public std::runtime_error {
public:
    explicit ESketchError(const QString& message);
    const QString& message() const { return message_; }

private:
    QString message_;
};

// The row's columns for a document text: as it is, or compressed when asked (its lines each
// followed by CR LF, as a zlib stream at the highest level).
TStoredSketch EncodeSketch(QByteArrayView documentText, bool compress);
// The document text of a row's blob by its COMPRESSION mark. ESketchError when the blob
// cannot be decoded or inflated, or unpacks past kSketchMaxText.
QByteArray DecodeSketch(const QString& compression, QByteArrayView data);

// The model as a row stores it: compressed when the firm's IsArhivModel says so.
TStoredSketch SaveSketch(const TModelDedar_ListCollection& model);
// Reads a row into the model. The blob is decoded and the document read into a scratch model
// first; the model's sketch is replaced only when that read succeeded. So a blob that does not
// decode, a non-empty text without the model's element, or a value that does not convert
// raises ESketchError and leaves the model exactly as it was: nothing damaged or emptied can
// be saved over the row. A read that had to skip damaged parts of the document does replace
// the sketch, and says in the error box what was skipped before it returns (so before the
// user can save); the report is returned as well. An empty blob loads the empty sketch.
XMLReadReport LoadSketch(TModelDedar_ListCollection& model, const QString& compression,
                         QByteArrayView data);
// The same for a document text (the editor's ".xml" files).
XMLReadReport LoadSketchText(TModelDedar_ListCollection& model, QByteArrayView text);
