/*
 * Keeps a report's template as raw bytes together with its data sources and variables, and turns
 * them into a prepared report for preview. Loading parses the bytes only to check them; each
 * preparation parses them again, opens the sources, builds the content and hands it over for page
 * layout. Names are resolved against the sources first, then the variables, then the OnGetValue
 * handler. Failures are thrown as ReportError, and ShowReport turns those raised in preparing into
 * a message.
 */
#include "platform/report/Report.h"

#include "platform/base/DialogService.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportBuilder.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportPreview.h"

#include <QFile>
#include <QSaveFile>

namespace {

ReportWindowHost& windowHost() {
    // Empty until a host is installed; ShowReport then opens a window of its own for a non-modal
    // preview.
    static ReportWindowHost host;
    return host;
}

QString folded(const QString& name) { return name.trimmed().toCaseFolded(); }

// Sources get their end call however the build ends.
class SourcesRun {
public:
    explicit SourcesRun(const std::vector<ReportDataSource*>& sources) : sources_(sources) {
        for (ReportDataSource* s : sources_) s->Begin();
    }
    ~SourcesRun() {
        for (ReportDataSource* s : sources_) s->End();
    }

private:
    // Held by reference, so the list must stay unchanged during a build for each Begin to get its
    // matching End.
    const std::vector<ReportDataSource*>& sources_;
};

}  // namespace

void SetReportWindowHost(ReportWindowHost host) { windowHost() = std::move(host); }
const ReportWindowHost& ReportWindowHostInstalled() { return windowHost(); }

Report::Report() = default;
Report::~Report() = default;

void Report::LoadFromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Не удалось открыть файл отчёта %1: %2").arg(path, file.errorString()));
    if (file.size() > kMaxTemplateBytes)
        throw ReportError(QStringLiteral("Файл отчёта %1 больше %2 МБ").arg(path).arg(kMaxTemplateBytes / (1024 * 1024)));
    const QByteArray bytes = file.readAll();
    try {
        ReportTemplate::Parse(bytes);
    } catch (const ReportError& e) {
        throw ReportError(QStringLiteral("%1: %2").arg(path, e.Message()));
    }
    // Assigned only after the parse has succeeded, so a failed load leaves the former template and
    // file name in place.
    bytes_ = bytes;
    fileName_ = path;
}

void Report::LoadFromBytes(const QByteArray& bytes) {
    // Empty input is ignored and the present template stays.
    if (bytes.isEmpty()) return;
    ReportTemplate::Parse(bytes);
    bytes_ = bytes;
}

void Report::SaveToFile(const QString& path) const {
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
    // leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes_) != bytes_.size() || !file.commit())
        throw ReportError(QStringLiteral("Не удалось записать файл отчёта %1: %2").arg(path, file.errorString()));
}

void Report::AddDataSource(ReportDataSource* source) {
    // A source listed twice would get Begin and End twice. Only the pointer is kept: the caller
    // owns the source and must remove it here before destroying it.
    if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void Report::RemoveDataSource(ReportDataSource* source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

ReportDataSource* Report::FindDataSource(const QString& name) const {
    for (ReportDataSource* s : sources_)
        if (s->Name().compare(name, Qt::CaseInsensitive) == 0) return s;
    return nullptr;
}

// The folded name is the key, so "Total" and " total " are one variable; the spelling last given
// is kept for VariableNames.
void Report::SetVariable(const QString& name, const QVariant& value) { variables_[folded(name)] = {name, value}; }

QStringList Report::VariableNames() const {
    QStringList names = DeclaredVariables;
    for (const auto& [key, entry] : variables_)
        if (!names.contains(entry.first, Qt::CaseInsensitive)) names << entry.first;
    return names;
}

QVariant Report::Resolve(const QString& name) {
    const qsizetype dot = name.indexOf(u'.');
    // For "Orders.Sum" the source Orders is asked for Sum. If no source has that name, the whole
    // text, dot included, is tried as a variable. A name nobody answers gives an invalid QVariant.
    if (dot > 0)
        if (ReportDataSource* source = FindDataSource(name.left(dot).trimmed()))
            return source->Value(name.mid(dot + 1).trimmed());
    auto found = variables_.find(folded(name));
    if (found != variables_.end()) return found->second.second;
    QVariant value;
    if (OnGetValue) OnGetValue(name, value);
    return value;
}

std::unique_ptr<PreparedReport> Report::Prepare() { return PrepareFrom(bytes_); }

std::unique_ptr<PreparedReport> Report::PrepareFrom(const QByteArray& templateBytes, QStringList* absentSources) {
    if (templateBytes.isEmpty()) throw ReportError(QStringLiteral("У отчёта нет шаблона"));
    const ReportTemplate source = ReportTemplate::Parse(templateBytes);
    // Begun before OnBeginDoc runs, and ended only after the result has been laid out.
    SourcesRun run(sources_);
    if (OnBeginDoc) OnBeginDoc();
    BuiltReport built = BuildReport(*this, source, absentSources);
    // The report's own Title wins, then the title from the build, then Name, and last the
    // template's name.
    if (!Title.isEmpty()) built.title = Title;
    else if (built.title.isEmpty()) built.title = Name.isEmpty() ? source.name : Name;
    return std::make_unique<PreparedReport>(std::move(built));
}

bool Report::ShowReport(QWidget* parent) {
    std::unique_ptr<PreparedReport> prepared;
    try {
        prepared = Prepare();
    } catch (const ReportError& e) {
        Dialogs().showError(e.Message());
        return false;
    }
    // The preview takes over the prepared report, which therefore outlives this call; the data
    // sources have had their End by now.
    auto* preview = new ReportPreview(std::move(prepared), ModifyPrepared);
    if (Preview == PreviewMode::Modal) {
        preview->ExecModal(parent);
    } else if (windowHost()) {
        windowHost()(preview);
    } else {
        preview->setParent(parent, Qt::Window);
        preview->show();
    }
    return true;
}

bool Report::DesignReport(QWidget* parent) {
    ReportDesigner designer(*this, parent);
    // The dialog works on this report by reference and blocks until closed; true means it was
    // accepted.
    return designer.exec() == QDialog::Accepted;
}
