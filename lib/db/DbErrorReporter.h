#pragma once
// Where database errors of a component are reported: the error dictionary implements it.
#include <QString>

class DbErrorReporter {
public:
    virtual ~DbErrorReporter() = default;
    virtual void SetError(const QString& className, const QString& message) = 0;
    virtual void ShowErrorForm() = 0;
};
