#pragma once
// Skins: Qt style sheets (.qss) in the skin folder of the database set, named by the shell's
// skin file. A window with a skin applies the sheet to itself and its controls.
#include <QPalette>
#include <QString>

class QWidget;

// The skin file of the shell; empty when there is no shell module or it names no file.
QString CurrentSkinFile();
// The full name of a skin file: relative names lie in the skin folder (SkinDir of DBInfo).
QString SkinFilePath(const QString& skinFile);
// The text of a skin file, read again only when the file changed. A file that cannot be read
// gives the empty sheet and is reported once in the error box.
QString SkinStyleSheet(const QString& skinFile);
// Applies the current skin to a window.
void ApplySkin(QWidget& window);
// The application's colours with every role set, so that a window given them inherits none
// from the main window (whose work area is dark).
QPalette ApplicationPalette();
