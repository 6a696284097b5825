#pragma once
// The script host of the cabinet program: fetches the scripts stored in the catalogue (per
// element type and event, per door system) or from the script cache, and runs each in a run
// of its own (TdmDedarCompiler_Objects). One host serves each cabinet model and the editor
// window it was made for; one shared host without a model runs the firm script at login.
//
//   RegisterDedarScriptNames();                    // at program start
//   InstallDedarScriptHost();
//   model.ScriptHost()->RunEventScript(type, 2, selection);   // the recalculation
//   if (model.ScriptHost()->RunInProgress()) ...   // refuse to close the editor meanwhile
#include "model/ModelScriptHost.h"
#include "platform/data/SqlQuery.h"
#include "script/host/DedarCompilerObjects.h"

#include <QPointer>
#include <optional>

class TFirm_Dedar_Sets;
class TModelDedar_ListCollection;

class TdmDedar_Compilers : public TModelScriptHost {
    Q_OBJECT
public:
    // The host of a model and of its editor window (none for a model without an editor); with
    // no model, the shared host of the firm script.
    explicit TdmDedar_Compilers(TModelDedar_ListCollection* model = nullptr, QObject* editorWindow = nullptr,
                                QObject* parent = nullptr);
    ~TdmDedar_Compilers() override;

    // Runs a script text with the selection in a run of its own: a script error ends the run
    // and is reported (to the error sink, else in the error box), naming the script and its
    // line; other errors are shown and passed on.
    void RunScript(const QString& text, const TSelectDedarObj& selection);
    // The firm script, filling the given settings (Firm_Dedar_Sets to the script); a blank
    // text runs nothing. Nothing is shown and nothing passed on: the report of what ended
    // the run early (an error, a stop), else empty.
    QString RunFirmScript(TFirm_Dedar_Sets& firm, const QString& text);

    // SYSSCRIPT of the door system, when it is not blank; empty selection, never cached.
    void RunSysScript(int systemId) override;
    // The script of the element type and event, from the catalogue; when the firm settings
    // keep scripts cached, the catalogue is asked for the key of its row alone, and the text
    // comes from the cache while the key is the cached one. Within a pass (ScriptPass.h) the
    // keys of all scripts are asked for once, at its first event: an edit made during a pass
    // reaches the next one. Nothing runs for a missing or blank script.
    void RunEventScript(int typeId, int eventId, const TSelectDedarObj& selection) override;
    // RunEventScript with the element-property object as ElemProp meanwhile.
    void RunPropScript(int typeId, int eventId, QObject* elemProp, const TSelectDedarObj& selection) override;
    bool RunInProgress() const override { return runs_ > 0; }
    void StopRuns() override;
    void ResumeRuns() override { halted_ = false; }

    TModelDedar_ListCollection* Model() const;
    QObject* EditorWindow() const { return editorWindow_; }
    QObject* ElemProp() const { return elemProp_; }

    // The statements on the catalogue connection (the third is kept for the shell's use);
    // iqScriptKey gives the key of a script's row (ScriptCache.h).
    SqlQuery iqScriptEvent, iqScriptSys, iqScriptProg, iqScriptKey;

private:
    // One run of the text as the script `kind`; nothing while the host is stopped.
    TScriptRunEnd run(const QString& text, const TSelectDedarObj& selection, const TScriptRunKind& kind,
                      TFirm_Dedar_Sets* firm = nullptr);
    // A run whose failure is reported: an error passed on is shown and thrown again, a script
    // error goes to the error sink or the error box.
    void runReported(const QString& text, const TSelectDedarObj& selection, const TScriptRunKind& kind);
    QString cachedEventScript(int typeId, int eventId);
    // The text column of the first row the statement gives; none without a row or without a
    // catalogue connection.
    std::optional<QString> fetch(SqlQuery& query, const QString& column);
    std::optional<QString> fetchEventScript(int typeId, int eventId);
    // The key of the script's row; none without a row or without a catalogue connection.
    // Within a pass it comes from the keys read at the pass's first event.
    std::optional<QString> eventKey(int typeId, int eventId);
    std::optional<QString> fetchEventKey(int typeId, int eventId);

    QPointer<QObject> model_;
    QPointer<QObject> editorWindow_;
    QPointer<QObject> elemProp_;
    int runs_ = 0;
    bool halted_ = false;  // StopRuns until ResumeRuns
};

// The shared host (dmDedar_Compilers), created on first use and owned by the application.
TdmDedar_Compilers& dmDedar_Compilers();

// Fills the global registry of script names in its order, once per program run: the
// standard units, the script-form functions, then the cabinet set and XBase. The program
// calls it at start, before any script runs.
void RegisterDedarScriptNames();

// Plugs the host in: every new cabinet model gets a host of its own (and the script cache its
// file once the firm settings name it), and the firm settings' RunFirmScript runs through the
// shared host. The program calls it once at start, after registering the script names.
void InstallDedarScriptHost();
