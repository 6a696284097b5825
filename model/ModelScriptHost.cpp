/*
 * Holds one factory for the whole process, empty until installed, and makes hosts through
 * whichever is current.
 */
#include "model/ModelScriptHost.h"

namespace {
ModelScriptHostFactory& Installed() {
    // Built on first call, so installing during another file's static initialisation works.
    static ModelScriptHostFactory factory;
    return factory;
}
}  // namespace

ModelScriptHostFactory InstallModelScriptHostFactory(ModelScriptHostFactory factory) {
    return std::exchange(Installed(), std::move(factory));
}

std::unique_ptr<TModelScriptHost> MakeModelScriptHost(TModelDedar_ListCollection& model,
                                                      QObject* editorWindow) {
    const ModelScriptHostFactory& factory = Installed();
    return factory ? factory(model, editorWindow) : nullptr;
}
