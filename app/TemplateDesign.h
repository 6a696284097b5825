#pragma once
// What the report books do with a template kept in a row: designing it (the designer works on
// a copy in the user's temporary folder, as the printing does), loading one from a file into
// the designer, and writing one to a file. Templates are opaque bytes to the rows.
//
//   if (!MayChangeTemplates()) return;
//   if (auto made = DesignTemplate(row bytes, "ReportTmp.frf", window)) row = *made;
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

class QWidget;
class SqlConnection;

// The temporary copy's name when a row gives none.
inline constexpr const char* kTmpTemplateFile = "ReportTmp.frf";
// The template file dialogs' filter, default extension and starting name.
inline constexpr const char* kTemplateFilter = "FastReport|*.frf|Все файлы|*.*";
inline constexpr const char* kTemplateSuffix = "frf";
inline constexpr const char* kTemplateStartFile = "select.frf";

// The right "МожетИзменятьШаблонОтчётов"; without it the error box says so and false.
bool MayChangeTemplates();

// Designs `bytes`: saved to `tmpName` (a plain name) in the temporary folder and loaded back,
// then the designer with a modal preview. The designed template when it closed with OK; none
// when it was cancelled, the temporary folder is missing (its message shown) or the template
// cannot be read or written (its message shown).
std::optional<QByteArray> DesignTemplate(const QByteArray& bytes, const QString& tmpName, QWidget* owner);

// Loads the template file into the designer; the designed template on OK, as above.
std::optional<QByteArray> DesignTemplateFile(const QString& path, QWidget* owner);

// Writes the template to a file; false after its message.
bool SaveTemplateFile(const QByteArray& bytes, const QString& path);

// Writes a designed template into its row of REPORTS. A default report that names no template
// row (or one deleted meanwhile) gets a new row, named `name`; the row's key either way.
int StoreTemplateRow(SqlConnection& connection, const QVariant& reportId, const QString& name, const QByteArray& bytes);

// The starting name of the template file dialogs: the set's "Report" folder and "select.frf".
QString StartTemplateFile();
