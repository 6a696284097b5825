#pragma once
// "Инструменты": the editor's modal palette of the section, editing, wall and group tools and
// its toggles. Each button runs the editor's command of the same name; any command chosen
// closes the palette. The button of the editor's current section tool starts down.
//
//   TfmTools::ShowPalette(editor);   // Shift+Space
#include "lib/window/MDIChild.h"

#include <QPointer>
#include <vector>

class QToolButton;
class TfmDrawDedar;

class TfmTools : public TMDIChild {
    Q_OBJECT
public:
    static constexpr bool kNotChildWin = true;

    // The palette's groups: a bold caption and the editor commands of its buttons.
    struct Group {
        const char* caption;
        std::vector<const char*> commands;
    };
    static const std::vector<Group>& Groups();

    TfmTools(QWidget* owner, TfmDrawDedar& editor);

    // The palette over the editor, modal.
    static int ShowPalette(TfmDrawDedar& editor);
    // Closes the editor's palette when it is open: the commands that open a window of their own
    // ("Опции", "Доп. эл.") take its place.
    static void ClosePalette(TfmDrawDedar& editor);

    // The button of that editor command (null when the palette has none).
    QToolButton* Button(const QString& command) const;

private:
    QPointer<TfmDrawDedar> editor_;
};
