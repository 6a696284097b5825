/*
 * Loads a parsed table into a dataset, one Append and Post per row. The column mapping, proposed
 * by SuggestMapping or built by the caller, is resolved to field pointers before the first row. A
 * refused row is counted and the loop goes on, while a cancel or a silent abort ends it; rows
 * posted up to then are not taken back.
 */
#include "platform/export/DataSetImport.h"

#include "platform/base/Abort.h"
#include "platform/data/DataSet.h"

#include <QDateTime>
#include <cmath>

namespace {

// Day numbers a spreadsheet can hold (01.01.1900 to 31.12.9999).
constexpr double kMaxSerialDay = 2958466.0;

bool isDateType(FieldType type) {
    return type == FieldType::Date || type == FieldType::DateTime || type == FieldType::Time;
}

// Text is left to the field to parse, and a number becomes a date only when the field is a date
// type. Other values go in unchanged.
void assign(Field& field, const QVariant& value) {
    if (value.isNull()) {
        field.Clear();
    } else if (value.metaType().id() == QMetaType::QString) {
        field.SetAsString(value.toString());
    } else if (value.metaType().id() == QMetaType::Double && isDateType(field.DataType())) {
        QDateTime dt = SpreadsheetDateTime(value.toDouble());
        if (!dt.isValid()) field.SetValue(value);  // refused with the field's own message
        field.SetValue(dt);
    } else {
        field.SetValue(value);
    }
}

}  // namespace

QDateTime SpreadsheetDateTime(double serial) {
    // Checked before the multiplication: NaN, infinities and huge numbers have no meaningful
    // result from llround. The upper limit is exclusive, the day after 31.12.9999.
    if (!std::isfinite(serial) || serial < 0 || serial >= kMaxSerialDay) return {};
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    // Rounded, because a time of day is seldom an exact binary fraction. Serial 1.5 gives
    // 129600000 ms, noon on 31.12.1899.
    qint64 ms = std::llround(serial * 86400000.0);
    return epoch.addMSecs(ms);
}

std::vector<ImportMapping> SuggestMapping(const ImportTable& table, const DataSet& dataSet) {
    std::vector<ImportMapping> mapping;
    for (int c = 0; c < table.ColumnCount(); ++c) {
        const QString name = table.names[c].trimmed();
        for (int i = 0; i < dataSet.FieldCount(); ++i) {
            const Field& f = dataSet.FieldAt(i);
            if (f.ReadOnly() || f.Kind() != FieldKind::Data) continue;
            if (name.compare(f.FieldName(), Qt::CaseInsensitive) == 0 ||
                name.compare(f.DisplayLabel(), Qt::CaseInsensitive) == 0) {
                mapping.push_back({c, f.FieldName()});
                // The first matching field in dataset order takes the column. Two columns of the
                // same name both map to that field, and the later one then overwrites the earlier
                // in each row.
                break;
            }
        }
    }
    return mapping;
}

ImportResult ImportIntoDataSet(DataSet& dataSet, const ImportTable& table, const std::vector<ImportMapping>& mapping,
                               const ExportProgress& progress) {
    ImportResult result;
    std::vector<std::pair<int, Field*>> targets;
    for (const ImportMapping& m : mapping) {
        // The whole mapping is checked before a row is appended, so a bad one throws with the
        // dataset untouched. The message counts columns from 1.
        if (m.sourceColumn < 0 || m.sourceColumn >= table.ColumnCount())
            throw ExportError(QStringLiteral("В файле нет столбца %1").arg(m.sourceColumn + 1));
        Field* f = dataSet.FindField(m.fieldName);
        if (!f) throw ExportError(QStringLiteral("Поле %1 не найдено в наборе данных").arg(m.fieldName));
        targets.emplace_back(m.sourceColumn, f);
    }
    const qint64 total = qint64(table.rows.size());
    for (size_t r = 0; r < table.rows.size(); ++r) {
        // Row 0 reports too, so the import can be cancelled before it adds anything.
        if (progress && r % kProgressStep == 0 && !progress(qint64(r), total)) {
            result.cancelled = true;
            return result;
        }
        try {
            dataSet.Append();
            for (const auto& [column, field] : targets) assign(*field, table.rows[r][column]);
            dataSet.Post();
            ++result.imported;
        } catch (const EAbort&) {
            // An abort ends the import without being counted as a refused row. The half-filled row
            // is dropped first.
            if (dataSet.State() == DataSetState::Insert) dataSet.Cancel();
            result.aborted = true;
            return result;
        } catch (const std::exception& e) {
            // The error may have come before the row entered Insert or after it left, so Cancel is
            // called only while the row is still being inserted.
            if (dataSet.State() == DataSetState::Insert) dataSet.Cancel();
            ++result.failed;
            if (result.errors.size() < kMaxReportedImportErrors)
                result.errors << QStringLiteral("Строка %1: %2").arg(r + 1).arg(QString::fromUtf8(e.what()));
        }
    }
    // The answer is ignored: all rows have been handled and nothing is left to cancel.
    if (progress) progress(total, total);
    return result;
}
