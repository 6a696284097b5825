#pragma once
// The render command: reads a sketch from a file or from its row in a database set and writes
// its picture as a PNG file, as the editor draws it.
//
//   dedar-render SKETCH.xml OUT.png [--scale S] [--no-text] [--db FOLDER]
//   dedar-render --db FOLDER --doc N OUT.png [--scale S] [--no-text]
//
// --db FOLDER takes the default set of FOLDER/ShDataBases.ini: the firm settings come from
// its firm script and the elements are drawn by its element scripts (without it the built-in
// firm settings hold and elements are not drawn). --doc N reads the sketch of ZAKAZ row
// number N. --scale sets the pixels per millimetre (the sketch's own scale without it);
// --no-text leaves every label out. The database account is ISC_USER (SYSDBA when unset)
// with the password ISC_PASSWORD, which a server asks for; the embedded engine does not.
#include <QString>
#include <QStringList>
#include <optional>

class QTextStream;

struct TRenderOptions {
    QString sketchFile;
    QString outFile;
    std::optional<double> scale;
    bool texts = true;
    QString dbFolder;
    std::optional<int> docN;
};

inline const char kRenderUsage[] =
    "usage: dedar-render SKETCH.xml OUT.png [--scale S] [--no-text] [--db FOLDER]\n"
    "       dedar-render --db FOLDER --doc N OUT.png [--scale S] [--no-text]\n";

// The options of the command's arguments (without the program's name); nullopt, with the
// reason in `error`, when they are not usable.
std::optional<TRenderOptions> ParseRenderArgs(const QStringList& args, QString& error);

// Runs the command: 0 when the picture was written, 1 when it could not be made, 2 for
// unusable arguments. Errors go to `err`; what the drawing reports goes to the installed
// dialog service.
int RunRender(const QStringList& args, QTextStream& err);
