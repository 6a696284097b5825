#pragma once
// The folder of the files kept "next to the program" (database-set list, desktop and login
// settings, layouts, script cache), resolved once: $DEDAR_HOME when set, else the
// executable's folder when writable, else the user's configuration folder for the program.
#include <QString>

QString ProgramFolder();
// A file of that folder: ProgramFile("ShDataBases.ini").
QString ProgramFile(const QString& name);
// The program's own file name without folder and extension ("dedar").
QString ProgramBaseName();
// The folder that stands in for the system folder of per-machine ini files.
QString SystemIniFolder();
// Forgets the resolved folder (tests change DEDAR_HOME).
void ResetProgramFolder();
