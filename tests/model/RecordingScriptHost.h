#pragma once
// A script host for model tests: every model made while a ScopedRecordingHosts lives gets a
// host that records the runs asked of it, and a door-system run can stand in for the system's
// script by setting the parameters itself.
#include "model/ModelDedar.h"

#include <functional>
#include <vector>

struct RecordedRun {
    enum Kind { Sys, Event, Prop } kind;
    int id;             // the system id, or the element type
    int eventId = 0;
    TSelectDedarObj selection;
    QObject* elemProp = nullptr;
};

class RecordingScriptHost final : public TModelScriptHost {
public:
    RecordingScriptHost(TModelDedar_ListCollection& model, std::vector<RecordedRun>& runs,
                        const std::function<void(TSysParam_ListCollection&, int)>& sysScript)
        : model_(model), runs_(runs), sysScript_(sysScript) {}

    void RunSysScript(int systemId) override {
        runs_.push_back({RecordedRun::Sys, systemId, 0, {}, nullptr});
        if (sysScript_) sysScript_(*model_.SysParam(), systemId);
    }
    void RunEventScript(int typeId, int eventId, const TSelectDedarObj& selection) override {
        runs_.push_back({RecordedRun::Event, typeId, eventId, selection, nullptr});
    }
    void RunPropScript(int typeId, int eventId, QObject* elemProp,
                       const TSelectDedarObj& selection) override {
        runs_.push_back({RecordedRun::Prop, typeId, eventId, selection, elemProp});
    }

private:
    TModelDedar_ListCollection& model_;
    std::vector<RecordedRun>& runs_;
    const std::function<void(TSysParam_ListCollection&, int)>& sysScript_;
};

class ScopedRecordingHosts {
public:
    ScopedRecordingHosts() {
        previous_ = InstallModelScriptHostFactory([this](TModelDedar_ListCollection& model, QObject*) {
            return std::make_unique<RecordingScriptHost>(model, runs, sysScript);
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

private:
    ModelScriptHostFactory previous_;
};
