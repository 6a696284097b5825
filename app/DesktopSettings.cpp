/*
 * Keeps the desktop settings in step with an ini file, turning colours, flags and numbers into
 * text and back. LoadSettings lays the file's values over those already in the object, and
 * SaveSettings writes them through ChangeIniFile and throws if that fails. The program's settings
 * object and the registered dialog live in function-local statics.
 */
#include "app/DesktopSettings.h"

#include "lib/ColorText.h"
#include "lib/WholeFile.h"
#include "platform/base/LibErrors.h"

#include <QSettings>
#include <stdexcept>

namespace {

// QSettings takes the part before the slash as the section, so "TfmSet_Desktop/Tray" is the key
// Tray under [TfmSet_Desktop].
const QString kSection = QStringLiteral("TfmSet_Desktop/");

}  // namespace

QString TDesktopSettings::FileName() const {
    return IniFileName.trimmed().isEmpty() ? GetDeskFileName() : IniFileName;
}

void TDesktopSettings::LoadSettings() {
    QSettings ini(FileName(), QSettings::IniFormat);
    auto text = [&](const char* key, const QString& fallback) {
        return ini.value(kSection + QLatin1String(key), fallback).toString();
    };
    // The fallback is the field's present value, so on a repeated load a missing key keeps what
    // was loaded or set before, not the initial default.
    auto flag = [&](const char* key, bool& target) { target = YNToBool(text(key, BoolToYN(target))); };
    auto color = [&](const char* key, TColor& target) {
        // A missing and an empty value look alike here, and both leave the colour as it is.
        const QString value = text(key, QString());
        if (!value.isEmpty()) target = StringToColor(value);
    };
    // A damaged number keeps its default and the rest of the file is still read.
    auto number = [&](const char* key, int& target) {
        bool ok = false;
        const int value = text(key, QString()).trimmed().toInt(&ok);
        if (ok) target = value;
    };
    color("Color", ColorWorkDesk);
    flag("Tray", Tray);
    flag("FoneMusic", FoneMusic);
    flag("AlgPoPoradk", AlgPoPoradk);
    flag("AlgSluch", AlgSluch);
    number("TypeMenu", TypeMenu);
    number("TypeFone", TypeFone);
    DrawPath = text("DrawPath", DrawPath);
    SkinFileName = text("SkinFileName", SkinFileName);
    color("BeginColor", BeginColor);
    color("EndColor", EndColor);
}

void TDesktopSettings::SaveSettings() const {
    QString why;
    const bool written = ChangeIniFile(FileName(), [this](QSettings& ini) {
        auto put = [&](const char* key, const QString& value) { ini.setValue(kSection + QLatin1String(key), value); };
        put("Color", ColorToString(ColorWorkDesk));
        put("Tray", BoolToYN(Tray));
        put("FoneMusic", BoolToYN(FoneMusic));
        put("AlgPoPoradk", BoolToYN(AlgPoPoradk));
        put("AlgSluch", BoolToYN(AlgSluch));
        put("TypeMenu", QString::number(TypeMenu));
        put("TypeFone", QString::number(TypeFone));
        put("DrawPath", DrawPath);
        put("SkinFileName", SkinFileName);
        put("BeginColor", ColorToString(BeginColor));
        put("EndColor", ColorToString(EndColor));
    }, &why);
    if (!written)
        throw std::runtime_error(
            QStringLiteral("Настройки рабочего стола не записаны в файл %1: %2").arg(FileName(), why).toStdString());
}

TDesktopSettings& DesktopSettings() {
    // Built on first use, so the order in which static objects are initialised does not matter.
    static TDesktopSettings settings;
    return settings;
}

namespace {
// Empty until SetDesktopDialog is called; calling an empty std::function throws, so users of
// DesktopDialog must test it first.
TDesktopDialog& Dialog() {
    static TDesktopDialog dialog;
    return dialog;
}
}  // namespace

void SetDesktopDialog(TDesktopDialog dialog) { Dialog() = std::move(dialog); }
const TDesktopDialog& DesktopDialog() { return Dialog(); }
