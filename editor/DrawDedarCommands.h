#pragma once
// The sketch editor's commands as tables: every command (its action's name, caption, key,
// kind, tool code, handler, pictogram and hint), the menus of the menu bar, the tool bars and
// the items that show or hide them. The commands that select a tool are made from the tool
// table (EditorTools.h), each in its place among the others. The window makes one action per
// command and builds its bars from the layouts; a layout may name a command that is not in the
// table yet, which simply does not show. A command without a handler is not in this build
// yet: its entry stays disabled.
#include <QString>
#include <Qt>
#include <vector>

class TfmDrawDedar;

enum class TDrawCommandKind {
    Plain,
    Toggle,    // a checked state of its own
    Radio,     // one of the checked group of its menu
    SectTool,  // selects a section command: its code is the model's CurSectCommand
    ElemTool,  // selects an element or door command: CurElemCommand
};

struct TDrawCommand {
    const char* name;     // the action's name, as the layouts and the layout file name it
    const char* caption;
    const char* key = nullptr;  // a key in QKeySequence's portable text
    TDrawCommandKind kind = TDrawCommandKind::Plain;
    int tag = 0;          // the command code of a tool
    void (*run)(TfmDrawDedar&) = nullptr;            // none: not in this build, disabled
    bool (*allowed)(const TfmDrawDedar&) = nullptr;  // a right or hook the command also needs
    bool checked = false;  // a toggle or radio item at start
    const char* picture = nullptr;  // its pictogram (EditorPictures.h); none: the bars show the caption
    const char* hint = nullptr;     // what it does and which way; its key is added when shown
};

// A menu, a submenu or a tool bar: its layout's name, caption and entries ("-" a separator,
// ">name" a submenu of DrawDedarSubMenus).
struct TDrawBar {
    const char* name;
    const char* caption;
    std::vector<const char*> items;
    Qt::ToolBarArea area = Qt::TopToolBarArea;  // of a tool bar
    const char* showItem = nullptr;             // the pmTools item that shows a tool bar
    const char* showCaption = nullptr;
    bool newRow = false;                        // the tool bar starts a row of its own
    // Commands that share one pictogram show their captions on the bar.
    Qt::ToolButtonStyle buttons = Qt::ToolButtonIconOnly;
};

const std::vector<TDrawCommand>& DrawDedarCommands();
// The hint a command shows: its hint, and its key in brackets.
QString DrawCommandHint(const TDrawCommand& command);
// The layout of the menu bar and its menus.
inline constexpr char kDrawMenuBar[] = "ammMainMenu";
const std::vector<TDrawBar>& DrawDedarMenus();
const std::vector<TDrawBar>& DrawDedarSubMenus();
// The tool bars in their order; the state panel atbStat, built of controls, not commands,
// takes the last row at the bottom.
const std::vector<TDrawBar>& DrawDedarToolBars();
