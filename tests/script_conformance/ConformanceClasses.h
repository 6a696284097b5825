#pragma once
// Class values for the exception classes the conformance scripts name in 'on' handlers.
// The standard library registers the real ones; here the host answers these names.
#include <QMetaObject>
#include <QObject>

namespace conformance {
struct Exception {
    Q_GADGET
};
struct EConvertError {
    Q_GADGET
};
struct EDivByZero {
    Q_GADGET
};
struct ERangeError {
    Q_GADGET
};
struct EScriptInterpError {
    Q_GADGET
};
}  // namespace conformance
