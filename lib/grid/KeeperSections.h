#pragma once
// How the layout and placement keepers name their settings: the section of a component
// after the class of the form it sits on, and the settings database they use.
#include "lib/store/Ini_SaveLoad_DB.h"

#include <QString>

class QObject;
class QWidget;

// A form: a top-level window or a child window of the main window's MDI area.
bool IsForm(const QObject* object);
// The section prefix of an owner: nothing for none; a form's class name; a control's name
// after its form's class name (no separator); another component's name after its owner's
// class name and "." when that owner is a form.
QString OwnerSectionPrefix(const QObject* owner);
// The settings database of a keeper: the name it was given, else that of the current
// database set (IniDBFileName), else "<program>.GDB" in the program folder.
QString KeeperDatabaseName(const QString& given);

// The store opened on a keeper's section: type and database handed over, this program, the
// section set.
TIni_SaveLoad_DB& OpenKeeperSection(TIniType type, const QString& database, const QString& section);
