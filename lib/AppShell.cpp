/*
 * Function-local statics hold what the shell registers. The area's QPointer turns null by itself,
 * while the services pointer stays as set until another is registered.
 */
#include "lib/AppShell.h"

#include <QMdiArea>
#include <QPointer>

namespace {
QPointer<QMdiArea>& Area() {
    static QPointer<QMdiArea> area;
    return area;
}
TAppsServices*& Services() {
    static TAppsServices* services = nullptr;
    return services;
}
}  // namespace

void SetMainMdiArea(QMdiArea* area) { Area() = area; }
QMdiArea* MainMdiArea() { return Area(); }

void SetAppsServices(TAppsServices* services) { Services() = services; }
TAppsServices* AppsServices() { return Services(); }
