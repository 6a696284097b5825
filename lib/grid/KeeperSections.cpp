/*
 * Builds the names under which settings are kept and opens the store on them. The parent chain of
 * a control is climbed to the form it sits on, whose class name starts the section, so forms of
 * one class share their prefix. OpenKeeperSection sets type and database before it opens the
 * store, then the program and the section.
 */
#include "lib/grid/KeeperSections.h"

#include "lib/ProgramFolder.h"
#include "lib/UserProg.h"

#include <QMdiSubWindow>
#include <QWidget>

bool IsForm(const QObject* object) {
    auto* w = qobject_cast<const QWidget*>(object);
    // In the MDI case the form is the widget directly inside the QMdiSubWindow, not the frame
    // itself.
    return w && (w->isWindow() || qobject_cast<const QMdiSubWindow*>(w->parentWidget()));
}

namespace {
const QObject* formOf(const QObject* object) {
    for (const QObject* o = object; o; o = o->parent())
        if (IsForm(o)) return o;
    return nullptr;
}
QString className(const QObject* o) { return QString::fromLatin1(o->metaObject()->className()); }
}  // namespace

QString OwnerSectionPrefix(const QObject* owner) {
    if (!owner) return {};
    if (IsForm(owner)) return className(owner);
    if (qobject_cast<const QWidget*>(owner)) {
        const QObject* form = formOf(owner->parent());
        return (form ? className(form) : QString()) + owner->objectName();
    }
    const QObject* up = owner->parent();
    return up && IsForm(up) ? className(up) + u'.' + owner->objectName() : owner->objectName();
}

QString KeeperDatabaseName(const QString& given) {
    if (!given.isEmpty()) return given;
    // A name of nothing but blanks counts as none.
    if (!IniDBFileName.trimmed().isEmpty()) return IniDBFileName;
    return ProgramFile(ProgramBaseName() + QStringLiteral(".GDB"));
}

TIni_SaveLoad_DB& OpenKeeperSection(TIniType type, const QString& database, const QString& section) {
    TIni_SaveLoad_DB& store = Ini_SaveLoad_DB();
    store.IniType = type;
    store.DataBaseName = database;
    store.OpenStore();
    store.SetProgram(ProgramBaseName());
    store.SetSection(section);
    return store;
}
