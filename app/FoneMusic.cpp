/*
 * Keeps the registered player factory in a function-local static, empty until one is set.
 */
#include "app/FoneMusic.h"

namespace {
TFoneMusicFactory& Factory() {
    static TFoneMusicFactory factory;
    return factory;
}
}  // namespace

void SetFoneMusicFactory(TFoneMusicFactory factory) { Factory() = std::move(factory); }
const TFoneMusicFactory& FoneMusicFactory() { return Factory(); }
