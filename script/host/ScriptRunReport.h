#pragma once
// What the user reads about a run of the script host: the name of its script (in the wait
// window and in messages) and the report of an error that ended it, in Russian words around
// the interpreter's own code and text:
//
//   "Скрипт элемента «Ящик» (тип 12), событие 2 «расчёт элемента», строка 5: ошибка 171:
//    Array index out of bounds"
//   "Скрипт фирмы прерван пользователем (строка 3)"
#include <QString>
#include <QStringView>

class EScriptInterpError;

// Which script a run runs.
struct TScriptRunKind {
    enum Kind { Text, Element, DoorSystem, Firm };
    Kind kind = Text;
    int typeId = 0;    // Element: the element type
    int eventId = 0;   // Element: the event
    int systemId = 0;  // DoorSystem: the door system

    static TScriptRunKind element(int typeId, int eventId) { return {Element, typeId, eventId, 0}; }
    static TScriptRunKind doorSystem(int systemId) { return {DoorSystem, 0, 0, systemId}; }
    static TScriptRunKind firm() { return {Firm, 0, 0, 0}; }
};

// "скрипт элемента «Ящик» (тип 12), событие 2 «расчёт элемента»", "скрипт системы дверей 3",
// "скрипт фирмы"; a text handed to the host is just "скрипт". The type's name comes from the
// reference data when it knows the type.
QString ScriptRunTitle(const TScriptRunKind& kind);

// The report of an error that ended a run of `text`: the script, the line (counted in the
// unit the error names, else in the text) and the interpreter's code and message on one line.
// A stopped run (error 3) is "... прерван пользователем".
QString ScriptFailureReport(const TScriptRunKind& kind, const EScriptInterpError& error, QStringView text);
// The report of a run that ran out of memory.
QString ScriptMemoryReport(const TScriptRunKind& kind);
