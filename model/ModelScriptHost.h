#pragma once
// The script host of a cabinet model, as the model sees it: the model raises its element
// events through it and its door-system parameters run the system's script through it. The
// host itself (the script engine, the stored scripts and their cache) lives above the model;
// it plugs in here with a factory that makes one host per model. Without a factory a model
// has no host and runs no scripts.
#include "platform/base/Fixed.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <utility>

class TElemCollectionItem;
class TModelDedar_ListCollection;
class TSect_CollectionItem;

// What a script run is about. An empty selection has no objects, zero numbers and empty
// strings.
struct TSelectDedarObj {
    TSect_CollectionItem* Sel_Sect = nullptr;
    TElemCollectionItem* Sel_Elem = nullptr;
    int Sel_SectN = 0;
    int Sel_ElemN = 0;
    // The parts-list line being added (event 5).
    Fixed Kol;
    Fixed WidthCompl;
    Fixed HeightCompl;
    QString NameInsCompl;
    QString GroupNameCompl;
    int RazmIDCompl = 0;
};

// The events of element-type scripts (ids of the catalogue's event table).
enum TModelScriptEvent : int {
    EventDrawSect = 1,   // the editor draws a section: for each element
    EventCalcElem = 2,   // the recalculation: for each element and child element
    EventFindSize = 4,   // before a size lookup of the element type
    EventAddCompl = 5,   // a parts-list line is added
    EventElemProps = 7,  // the property flags of an element type are chosen
};

// A QObject, so that the door-system parameters can publish it (as an empty element).
class TModelScriptHost : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The script of a door system (SYST.SYSSCRIPT), with an empty selection; the script
    // sees the model's door-system parameters as `SysParam`.
    virtual void RunSysScript(int systemId) = 0;
    // The script of an element type for an event, when there is one.
    virtual void RunEventScript(int typeId, int eventId, const TSelectDedarObj& selection) = 0;
    // The same with the element-property object the script fills (`ElemProp`).
    virtual void RunPropScript(int typeId, int eventId, QObject* elemProp,
                               const TSelectDedarObj& selection) = 0;

    // True while one of the host's scripts runs. A run handles window events as it goes, so
    // whatever a window event starts must ask this first: the model must not be freed, its
    // editor closed or a second recalculation of it started meanwhile.
    virtual bool RunInProgress() const { return false; }
    // Ends the host's runs in progress at their next statement, reporting nothing, and runs
    // no script until ResumeRuns: a window whose scripts run stops them before it closes.
    virtual void StopRuns() {}
    virtual void ResumeRuns() {}

    // Where the reports of the host's script errors go while one is set (a recalculation
    // lists them in the model's messages); without one each is shown in the error box.
    // Errors that a run passes on to its caller are shown in the box all the same.
    using ErrorSink = std::function<void(const QString& report)>;
    // Sets the sink and returns the previous one, to be put back.
    ErrorSink SetErrorSink(ErrorSink sink) { return std::exchange(errorSink_, std::move(sink)); }

protected:
    const ErrorSink& errorSink() const { return errorSink_; }

private:
    ErrorSink errorSink_;
};

// Sets a host's error sink for a scope (none for no host).
class ScopedScriptErrorSink {
public:
    ScopedScriptErrorSink(TModelScriptHost* host, TModelScriptHost::ErrorSink sink)
        : host_(host), previous_(host ? host->SetErrorSink(std::move(sink)) : nullptr) {}
    ~ScopedScriptErrorSink() {
        if (host_) host_->SetErrorSink(std::move(previous_));
    }
    ScopedScriptErrorSink(const ScopedScriptErrorSink&) = delete;
    ScopedScriptErrorSink& operator=(const ScopedScriptErrorSink&) = delete;

private:
    TModelScriptHost* host_;
    TModelScriptHost::ErrorSink previous_;
};

// Makes the host of a model; `editorWindow` is the window the model was made for (none for a
// model without an editor).
using ModelScriptHostFactory = std::function<std::unique_ptr<TModelScriptHost>(
    TModelDedar_ListCollection& model, QObject* editorWindow)>;

// Installs the factory (an empty one removes it) and returns the previous one.
ModelScriptHostFactory InstallModelScriptHostFactory(ModelScriptHostFactory factory);
// The host for a new model: made by the installed factory, or null without one.
std::unique_ptr<TModelScriptHost> MakeModelScriptHost(TModelDedar_ListCollection& model,
                                                      QObject* editorWindow);
