#pragma once
// A script host for model tests: every model made while a ScopedRecordingHosts lives gets a
// host that records the runs asked of it; a door-system run, or an element event, can stand
// in for its script by acting on the model itself.
#include "model/ModelDedar.h"
#include "model/ScriptPass.h"

#include <functional>
#include <vector>

struct RecordedRun {
    enum Kind { Sys, Event, Prop } kind;
    int id;             // the system id, or the element type
    int eventId = 0;
    TSelectDedarObj selection;
    QObject* elemProp = nullptr;
    bool inPass = false;  // raised within a pass (a recalculation, a drawing)
};

class RecordingScriptHost final : public TModelScriptHost {
public:
    RecordingScriptHost(TModelDedar_ListCollection& model, std::vector<RecordedRun>& runs,
                        const std::function<void(TSysParam_ListCollection&, int)>& sysScript,
                        const std::function<void(TModelDedar_ListCollection&, const RecordedRun&)>& eventScript)
        : model_(model), runs_(runs), sysScript_(sysScript), eventScript_(eventScript) {}

    void RunSysScript(int systemId) override {
        runs_.push_back({RecordedRun::Sys, systemId, 0, {}, nullptr});
        if (sysScript_) sysScript_(*model_.SysParam(), systemId);
    }
    void RunEventScript(int typeId, int eventId, const TSelectDedarObj& selection) override {
        runs_.push_back({RecordedRun::Event, typeId, eventId, selection, nullptr, OpenScriptPass() != 0});
        if (eventScript_) eventScript_(model_, RecordedRun(runs_.back()));  // a copy: the script may record more
    }
    void RunPropScript(int typeId, int eventId, QObject* elemProp,
                       const TSelectDedarObj& selection) override {
        runs_.push_back({RecordedRun::Prop, typeId, eventId, selection, elemProp, OpenScriptPass() != 0});
    }

private:
    TModelDedar_ListCollection& model_;
    std::vector<RecordedRun>& runs_;
    const std::function<void(TSysParam_ListCollection&, int)>& sysScript_;
    const std::function<void(TModelDedar_ListCollection&, const RecordedRun&)>& eventScript_;
};

class ScopedRecordingHosts {
public:
    ScopedRecordingHosts() {
        previous_ = InstallModelScriptHostFactory([this](TModelDedar_ListCollection& model, QObject*) {
            return std::make_unique<RecordingScriptHost>(model, runs, sysScript, eventScript);
        });
    }
    ~ScopedRecordingHosts() { InstallModelScriptHostFactory(std::move(previous_)); }

    // The door-system runs, in order.
    std::vector<int> sysRuns() const {
        std::vector<int> ids;
        for (const RecordedRun& r : runs)
            if (r.kind == RecordedRun::Sys) ids.push_back(r.id);
        return ids;
    }

    std::vector<RecordedRun> runs;
    // Stands in for the door systems' scripts (model's parameters, system id).
    std::function<void(TSysParam_ListCollection&, int)> sysScript;
    // Stands in for the element-type scripts (the model, the run as recorded).
    std::function<void(TModelDedar_ListCollection&, const RecordedRun&)> eventScript;

private:
    ModelScriptHostFactory previous_;
};
