#pragma once
// The workstation's desktop settings: menu style, skin, background music and its order, and
// the colours and picture of the work area. They live in "<program>.dsk" beside the program,
// an ini file with the one section "TfmSet_Desktop"; the main window reads them at start and
// after every login and writes them when it closes.
#include "lib/Xbase.h"

#include <QString>
#include <functional>

class QWidget;

// Menu styles (TypeMenu): the colour maps of the action bars.
enum TDesktopMenuType : int { kMenuXP = 0, kMenuStandard = 1, kMenuTwilight = 2 };

struct TDesktopSettings {
    TColor ColorWorkDesk = 3223857;  // hex 313131, a dark grey
    bool Tray = true;
    bool FoneMusic = false;
    bool AlgPoPoradk = false;  // music in order
    bool AlgSluch = true;      // music in random order (wins when both are on)
    int TypeMenu = kMenuXP;
    int TypeFone = 0;          // 0 one colour, 1 gradient, 2 picture, 3 texture, 4 arbitrary
    QString DrawPath;          // picture of the background
    QString SkinFileName;      // blank: no skin
    TColor BeginColor = 0xFF0000;  // clBlue
    TColor EndColor = 0x000000;    // clBlack
    QString IniFileName;       // blank: GetDeskFileName()

    QString FileName() const;
    // Reads the eleven keys; a missing file or key keeps the default. Booleans are true only
    // for "Y"; colours are names or "$" and hex. A number that is not one keeps its default;
    // a malformed colour throws EConvertError and ends the load there (the keys before it
    // are read).
    void LoadSettings();
    // Writes the eleven keys in the same order. The file is replaced only when it was written
    // whole; otherwise it stays as it was and std::runtime_error says why.
    void SaveSettings() const;

    bool operator==(const TDesktopSettings&) const = default;
};

// The program's one set of desktop settings (the shared actions module's).
TDesktopSettings& DesktopSettings();

// The dialog "Настройка рабочего стола" that edits the settings; true on OK. Registered by the
// module that holds the dialog; until then the main window's entry is disabled.
using TDesktopDialog = std::function<bool(TDesktopSettings&, QWidget* parent)>;
void SetDesktopDialog(TDesktopDialog dialog);
const TDesktopDialog& DesktopDialog();
