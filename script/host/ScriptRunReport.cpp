/*
 * Builds the Russian wording that names a script run and reports how it ended. ScriptRunTitle
 * picks a lower-case phrase from the run's kind, and for an element it asks the current reference
 * data for the type's name. The two report functions capitalize that phrase and put it in front of
 * what happened. A failure report also works out the line from the error itself or from the script
 * text, and leaves the place out when neither gives one.
 */
#include "script/host/ScriptRunReport.h"

#include "model/RefData.h"
#include "script/ScriptError.h"
#include "script/ScriptText.h"

namespace {

// The events of element types by their ids, as the catalogue's event book names them.
QString EventName(int eventId) {
    // An id not listed gives an empty string, and ElementTitle then shows the number alone.
    switch (eventId) {
    case 1: return QStringLiteral("рисование секции");
    case 2: return QStringLiteral("расчёт элемента");
    case 4: return QStringLiteral("поиск размера");
    case 5: return QStringLiteral("добавление в комплектацию");
    case 7: return QStringLiteral("свойства элемента");
    default: return {};
    }
}

QString ElementTitle(int typeId, int eventId) {
    QString title = QStringLiteral("скрипт элемента");
    // Without reference data, or with a type it has no name for, the title falls back to the bare
    // number: "скрипт элемента типа 12".
    RefData* ref = CurrentRefData();
    const QString name = ref ? ref->ElemTypeName(typeId) : QString();
    title += name.isEmpty() ? QStringLiteral(" типа %1").arg(typeId) : QStringLiteral(" «%1» (тип %2)").arg(name).arg(typeId);
    title += QStringLiteral(", событие %1").arg(eventId);
    const QString event = EventName(eventId);
    if (!event.isEmpty()) title += QStringLiteral(" «%1»").arg(event);
    return title;
}

QString Capitalized(QString text) {
    // The check keeps text[0] from being read in an empty string.
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}

// Where in the script: "строка 5", or "строка 5 модуля «Deep»" for a unit or program.
QString Place(const EScriptInterpError& error, QStringView text) {
    // A line carried by the error wins over its character position, and only such a line can name
    // a unit.
    if (error.Line >= 0) {
        QString place = QStringLiteral("строка %1").arg(error.Line);
        if (!error.UnitName.isEmpty()) place += QStringLiteral(" модуля «%1»").arg(error.UnitName);
        return place;
    }
    if (error.Position >= 0 && error.Position <= text.size())
        return QStringLiteral("строка %1").arg(LineBreaksBefore(text, error.Position) + 1);
    return {};
}

}  // namespace

QString ScriptRunTitle(const TScriptRunKind& kind) {
    switch (kind.kind) {
    case TScriptRunKind::Element: return ElementTitle(kind.typeId, kind.eventId);
    case TScriptRunKind::DoorSystem: return QStringLiteral("скрипт системы дверей %1").arg(kind.systemId);
    case TScriptRunKind::Firm: return QStringLiteral("скрипт фирмы");
    case TScriptRunKind::Text: break;
    }
    // A plain text run ends here, and so would a kind the switch does not list.
    return QStringLiteral("скрипт");
}

QString ScriptFailureReport(const TScriptRunKind& kind, const EScriptInterpError& error, QStringView text) {
    const QString script = Capitalized(ScriptRunTitle(kind));
    const QString place = Place(error, text);
    if (error.Code == se::UserBreak)
        return place.isEmpty() ? script + QStringLiteral(" прерван пользователем")
                               : QStringLiteral("%1 прерван пользователем (%2)").arg(script, place);
    // The interpreter's own message, before the unit and line were put around it, on one line.
    QString message = error.Text.isEmpty() ? error.message() : error.Text;
    message.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The message goes in last, so a percent sign followed by a digit inside it is not taken for a
    // placeholder. The three-argument form below replaces in one pass for the same effect.
    const QString what = QStringLiteral("ошибка %1: %2").arg(error.Code).arg(message);
    return place.isEmpty() ? QStringLiteral("%1: %2").arg(script, what) : QStringLiteral("%1, %2: %3").arg(script, place, what);
}

QString ScriptMemoryReport(const TScriptRunKind& kind) {
    return Capitalized(ScriptRunTitle(kind)) + QStringLiteral(": не хватило памяти, скрипт остановлен");
}
