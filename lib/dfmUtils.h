#pragma once
// Layout files of components: a component (an action manager with the user's menus and tool
// bars, say) with its published properties and those of the named components it owns, in a
// text form that begins with "object" and ends with "end", or in a binary form. The main
// window keeps its bars in "dedar.dfm", the sketch editor in "dedar_draw.dfm".
//
//   SaveComponentToDfm(ProgramFile("dedar.dfm"), amSklad, 1);   // text
//   LoadComponentFromDfm(ProgramFile("dedar.dfm"), amSklad);    // silent on any error
//
// The text form:
//   object amSklad: TActionManager
//     StoredAsText = True
//     object ActionToolBar4: TActionBarLayout
//       Items = (
//         'aDelRec'
//         'aSaveRec')
//     end
//   end
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariant>

// False for no component and while the component is being read or written here.
bool IsComponentReady(const QObject* component);
// Sets a published property by name: false when there is no component or no such property,
// or the property's kind takes no value (lists of other than texts, records); a Boolean is
// set as 1 or 0 on integer kinds. An error while setting is swallowed (true).
bool SetPublishedProp(QObject* component, const QString& name, const QVariant& value);
// The ordinal value (integer, enumeration, Boolean as 0/1) of a published property; false
// when there is no component, no such property or the property is of another kind.
QVariant GetPublishedOrdProp(const QObject* component, const QString& name);

// Mode 1: text form; mode 2: the form the component's StoredAsText says; else binary. Sets
// StoredAsText to the form written. Throws std::runtime_error when the file cannot be written.
void SaveComponentToDfm(const QString& fileName, QObject* component, int mode);
// Reads the file (text form when its first six bytes, trimmed, are "object" in any case) into
// the component and sets its StoredAsText. Any error (no file, damaged content, a property or
// component the component does not have) is silent: what was read before it stays.
void LoadComponentFromDfm(const QString& fileName, QObject* component);

// The two forms in memory.
QByteArray ComponentToText(const QObject* component);
QByteArray ComponentToBinary(const QObject* component);
// Reads a form into the component; false at the first error (what was read stays).
bool ComponentFromText(const QByteArray& text, QObject* component);
bool ComponentFromBinary(const QByteArray& bytes, QObject* component);
