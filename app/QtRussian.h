#pragma once
// Qt's own texts in Russian: the buttons of its message boxes and dialogs ("Да", "Нет",
// "Закрыть") and the month and day names of its calendars. Qt's translation of its base
// module is loaded from Qt's translations folder (package qt6-translations-l10n), and Qt's
// widgets take the Russian locale. The program's own formats of numbers and dates are its
// format settings (platform/base) and do not change; the process locale is not touched.
class QObject;

// Installs the translation, owned by `owner` (its end removes it), and the Russian locale for
// Qt's widgets. False when the translation file is missing (Qt's texts stay English).
bool InstallQtRussian(QObject* owner);
