/*
 * Finds the script text for an event, a door system or the firm settings and runs it, reporting
 * how it ended. The public Run methods other than RunFirmScript lead to runReported, which shows
 * or forwards a failure; RunFirmScript calls run directly and returns the failure text. Event
 * texts come straight from the catalogue or through the cache, where a row key decides whether the
 * cached text still holds. The keys read for a pass are shared by all hosts, while the run
 * counter, the halt flag and the current element property belong to one host.
 */
#include "script/host/DedarCompilers.h"

#include "lib/VMess.h"
#include "model/FirmDedarSets.h"
#include "model/ModelDedar.h"
#include "model/ScriptPass.h"
#include "model/SectGridIndex.h"
#include "model/db/TdmDedar.h"
#include "script/ScriptRegistry.h"
#include "script/StdNames.h"
#include "script/cabinet/CabinetNames.h"
#include "script/forms/ScriptInterpFm.h"
#include "script/host/DedarCompilerObjects.h"
#include "script/host/ScriptCache.h"
#include "script/host/ScriptRunWatch.h"

#include <QCoreApplication>
#include <QHash>
#include <utility>

namespace {

// The key of a stored script's row (ScriptCache.h). Any change of the row gives it a new
// version; the length and hash of the text tell an older text apart after the database was
// restored (versions begin anew).
const char* const kScriptKey = "RDB$RECORD_VERSION || '/' || COALESCE(CHAR_LENGTH(ScriptData), -1) || '/' || "
                               "COALESCE(HASH(ScriptData), 0) as SCRIPTKEY";

// The keys of all the catalogue's scripts by element type and event, as the pass `pass` read them.
struct PassKeys {
    // Zero stands for no pass: eventKey handles that number before it looks here, so the initial
    // value can't be taken for keys already read.
    unsigned pass = 0;
    QHash<std::pair<int, int>, QString> keys;
};

PassKeys& CurrentPassKeys() {
    static PassKeys keys;
    return keys;
}

// A script of blanks only runs nothing (every element's event asks, most have no script).
bool IsBlankScript(const QString& text) {
    // An empty text counts as blank too, so a missing row, which callers turn into an empty
    // string, also runs nothing.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

}  // namespace

TdmDedar_Compilers::TdmDedar_Compilers(TModelDedar_ListCollection* model, QObject* editorWindow, QObject* parent)
    : TModelScriptHost(parent),
      iqScriptEvent(nullptr, QStringLiteral("iqScriptEvent")),
      iqScriptSys(nullptr, QStringLiteral("iqScriptSys")),
      iqScriptProg(nullptr, QStringLiteral("iqScriptProg")),
      iqScriptKey(nullptr, QStringLiteral("iqScriptKey")),
      model_(model),
      editorWindow_(editorWindow) {
    // The statements are made without a connection; fetch gives them the current one at each use.
    iqScriptEvent.SetSQL(QStringList{"select EnventDedarID, TypeElemID, ScriptData", "from Scripts_Dedar",
                                     "where (EnventDedarID=:EnventDedarID) ", "    And(TypeElemID=:TypeElemID)"});
    iqScriptSys.SetSQL(QStringList{"select SYSTID, SYSSCRIPT", "from SYST", "where (SYSTID=:SYSTID) "});
    iqScriptProg.SetSQL(QStringList{"select Prog_ScriptID, Prog_ScriptSrc", "from Prog_Script",
                                    "where (Prog_ScriptID=:Prog_ScriptID) "});
    iqScriptKey.SetSQL(QStringList{QStringLiteral("select ") + kScriptKey, "from Scripts_Dedar",
                                   "where (EnventDedarID=:EnventDedarID) ", "    And(TypeElemID=:TypeElemID)"});
}

// A host is freed with its model; whoever frees a model asks RunInProgress first.
TdmDedar_Compilers::~TdmDedar_Compilers() = default;

TModelDedar_ListCollection* TdmDedar_Compilers::Model() const {
    // The cast holds because the constructor alone sets model_, from a pointer of this very type.
    // The QPointer gives null once the model is destroyed.
    return static_cast<TModelDedar_ListCollection*>(model_.data());
}

void TdmDedar_Compilers::RunScript(const QString& text, const TSelectDedarObj& selection) {
    runReported(text, selection, TScriptRunKind{});
}

QString TdmDedar_Compilers::RunFirmScript(TFirm_Dedar_Sets& firm, const QString& text) {
    // A firm row without a script leaves the defaults, as a blank event script runs nothing.
    if (IsBlankScript(text)) return {};
    // Only the failure text is returned; an exception held in passOn is dropped here, so the
    // caller learns of it through the text alone.
    return run(text, TSelectDedarObj{}, TScriptRunKind::firm(), &firm).failure;
}

TScriptRunEnd TdmDedar_Compilers::run(const QString& text, const TSelectDedarObj& selection,
                                      const TScriptRunKind& kind, TFirm_Dedar_Sets* firm) {
    // An empty end looks the same as a run that finished, so a stopped host reports nothing.
    if (halted_ || TScriptRunWatch::StoppedForGood()) return {};
    // Scripts and the model's lookups during a run find the reference data in place.
    if (!FindDmDedar() && DedarCatalogueConnection()) dmDedar();
    // The destructor lowers the counter even when an exception leaves this method. A count is kept
    // rather than a flag because a script may start another: the inner run takes it from 1 to 2
    // and back to 1, and RunInProgress stays true until the outer one ends.
    struct Running {
        int& runs;
        explicit Running(int& r) : runs(r) { ++runs; }
        ~Running() { --runs; }
    } running(runs_);
    const SectGridScriptRun mayMoveSections;
    TdmDedarCompiler_Objects objects(*this, selection, firm);
    return objects.Execute(text, kind);
}

void TdmDedar_Compilers::runReported(const QString& text, const TSelectDedarObj& selection,
                                     const TScriptRunKind& kind) {
    TScriptRunEnd end = run(text, selection, kind);
    if (end.failure.isEmpty()) return;
    // The window of a stopped host is closing, or the program is ending: what the scripts
    // did no longer matters.
    if (halted_ || TScriptRunWatch::StoppedForGood()) {
        // The stop silences the report only: the exception still has to reach the caller, whose
        // own work was interrupted by it.
        if (end.passOn) std::rethrow_exception(end.passOn);
        return;
    }
    // A passed-on error is shown in the box even if an error sink is set; the sink receives only
    // failures without an exception.
    if (end.passOn) {
        ShowError(end.failure);
        std::rethrow_exception(end.passOn);
    }
    if (errorSink()) errorSink()(end.failure);
    else ShowError(end.failure);
}

void TdmDedar_Compilers::StopRuns() {
    // Set before the runs under way are stopped, so that no new run of this host can begin in
    // between.
    halted_ = true;
    TScriptRunWatch::StopRuns(this);
}

void TdmDedar_Compilers::RunSysScript(int systemId) {
    iqScriptSys.Close();
    iqScriptSys.ParamByName(QStringLiteral("SYSTID")).SetValue(systemId);
    const QString text = fetch(iqScriptSys, QStringLiteral("SYSSCRIPT")).value_or(QString());
    if (!IsBlankScript(text)) runReported(text, TSelectDedarObj{}, TScriptRunKind::doorSystem(systemId));
}

void TdmDedar_Compilers::RunEventScript(int typeId, int eventId, const TSelectDedarObj& selection) {
    const QString text = Firm_Dedar_Sets().CachedScripts ? cachedEventScript(typeId, eventId)
                                                          : fetchEventScript(typeId, eventId).value_or(QString());
    if (!IsBlankScript(text)) runReported(text, selection, TScriptRunKind::element(typeId, eventId));
}

void TdmDedar_Compilers::RunPropScript(int typeId, int eventId, QObject* elemProp,
                                       const TSelectDedarObj& selection) {
    // The second initializer copies the old value before elemProp_ changes. When a property script
    // leads to another one, the outer object is therefore back afterwards, also after an
    // exception; if it was destroyed meanwhile, null comes back.
    struct Restore {
        QPointer<QObject>& current;
        QPointer<QObject> saved;
        ~Restore() { current = saved; }
    } restore{elemProp_, elemProp_};
    elemProp_ = elemProp;
    RunEventScript(typeId, eventId, selection);
}

QString TdmDedar_Compilers::cachedEventScript(int typeId, int eventId) {
    LoadScriptCacheOnce(Firm_Dedar_Sets());
    // The item may be null, which means that the pair has not been cached yet.
    TCasheScript_CollectionItem* item = CasheScript().FindScript(typeId, eventId);
    // The key first: a text that changes after it is fetched gets a key of its own.
    const std::optional<QString> key = eventKey(typeId, eventId);
    // Tested before the key, because without a connection the key is usually absent too, and that
    // must not be taken for a deleted script. The cached text serves as it is.
    if (!DedarCatalogueConnection()) return item ? item->SrcScript : QString();  // nothing to ask
    if (!key) return {};  // no script for the pair
    // An item without a key can't be checked against the row, so its text is fetched again.
    if (item && !item->SrcKey.isEmpty() && item->SrcKey == *key) return item->SrcScript;
    const QString text = fetchEventScript(typeId, eventId).value_or(QString());
    if (!item) {
        item = CasheScript().Add();
        item->IDElem = typeId;
        item->IDEvent = eventId;
    }
    // Text and key are replaced together. Suppose the key of version 5 was read and the row became
    // version 6 before the text was fetched: the new text is stored under the old key, the next
    // differing key causes one more fetch, and then both agree. Reading the text first could leave
    // an old text under the new key for good.
    item->SrcScript = text;
    item->SrcKey = *key;
    return text;
}

std::optional<QString> TdmDedar_Compilers::fetchEventScript(int typeId, int eventId) {
    iqScriptEvent.Close();
    iqScriptEvent.ParamByName(QStringLiteral("EnventDedarID")).SetValue(eventId);
    iqScriptEvent.ParamByName(QStringLiteral("TypeElemID")).SetValue(typeId);
    return fetch(iqScriptEvent, QStringLiteral("SCRIPTDATA"));
}

std::optional<QString> TdmDedar_Compilers::eventKey(int typeId, int eventId) {
    const unsigned pass = OpenScriptPass();
    if (pass == 0) return fetchEventKey(typeId, eventId);
    PassKeys& current = CurrentPassKeys();
    SqlConnection* catalogue = DedarCatalogueConnection();
    // The first event of a new pass reads the whole table once; later events, with or without a
    // script, are answered from the hash without a query.
    if (current.pass != pass && catalogue) {
        SqlQuery all(catalogue);
        all.SetSQL(QStringList{QStringLiteral("select EnventDedarID, TypeElemID, ") + kScriptKey, "from Scripts_Dedar"});
        QHash<std::pair<int, int>, QString> keys;
        for (all.Open(); !all.Eof(); all.Next())
            keys.insert({all.FieldByName(QStringLiteral("TYPEELEMID")).AsInteger(),
                         all.FieldByName(QStringLiteral("ENVENTDEDARID")).AsInteger()},
                        all.FieldByName(QStringLiteral("SCRIPTKEY")).AsString());
        // The keys are collected in a local hash and moved in when complete. If reading throws,
        // the previous pass number stays and the next event tries again, instead of finding half
        // the keys.
        current = {pass, std::move(keys)};
    }
    if (current.pass != pass) return std::nullopt;  // no catalogue to ask
    // The pair is type first, then event, as in the insertion above, though the statement selects
    // the event first.
    const auto found = current.keys.constFind({typeId, eventId});
    // Within a pass, absence from the hash means that the catalogue held no row when the keys were
    // read.
    if (found == current.keys.cend()) return std::nullopt;
    return *found;
}

std::optional<QString> TdmDedar_Compilers::fetchEventKey(int typeId, int eventId) {
    iqScriptKey.Close();
    iqScriptKey.ParamByName(QStringLiteral("EnventDedarID")).SetValue(eventId);
    iqScriptKey.ParamByName(QStringLiteral("TypeElemID")).SetValue(typeId);
    return fetch(iqScriptKey, QStringLiteral("SCRIPTKEY"));
}

std::optional<QString> TdmDedar_Compilers::fetch(SqlQuery& query, const QString& column) {
    SqlConnection* catalogue = DedarCatalogueConnection();
    if (!catalogue) return std::nullopt;
    // Set on each call, since the connection is looked up anew and need not be the one used last
    // time. Callers bind the parameters before they come here.
    query.SetConnection(catalogue);
    query.Open();
    std::optional<QString> text;
    // An existing row with an empty text gives an empty string, not nullopt; eventKey's callers
    // rely on nullopt for a missing row.
    if (!query.IsEmpty()) text = query.FieldByName(column).AsString();
    query.Close();
    return text;
}

TdmDedar_Compilers& dmDedar_Compilers() {
    static QPointer<TdmDedar_Compilers> shared;
    // The QPointer becomes null when the application object deletes the host, so a later call
    // makes a new one instead of returning a dead object.
    if (!shared) shared = new TdmDedar_Compilers(nullptr, nullptr, QCoreApplication::instance());
    return *shared;
}

void RegisterDedarScriptNames() {
    // The static initializer makes repeated calls harmless: the registrations run on the first
    // call only.
    static const bool done = [] {
        TScriptInterpAdapter& registry = TScriptInterpAdapter::global();
        RegisterStandardNames(registry);
        RegisterScriptFormNames(registry);
        RegisterCabinetNames(registry);
        RegisterXBaseNames(registry);
        return true;
    }();
    (void)done;
}

void InstallDedarScriptHost() {
    SetFirmScriptRunner(
        [](TFirm_Dedar_Sets& firm, const QString& text) { return dmDedar_Compilers().RunFirmScript(firm, text); });
    InstallModelScriptHostFactory([](TModelDedar_ListCollection& model, QObject* editorWindow) {
        LoadScriptCacheOnce(Firm_Dedar_Sets());
        // The host gets no QObject parent, because the returned unique_ptr owns it and a parent
        // would delete it a second time.
        return std::unique_ptr<TModelScriptHost>(std::make_unique<TdmDedar_Compilers>(&model, editorWindow));
    });
}
