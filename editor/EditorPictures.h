#pragma once
// The editor's own pictograms: small SVG drawings compiled into the program (the resource
// folder ":/editor/pictures"), one per kind of command (splits with their direction, walls,
// shelves, drawers, doors, the podium, sizes ...). An icon draws its SVG afresh at the size it
// is shown, so it stays sharp on the tool bars, in the menus and on the state panel.
#include <QIcon>
#include <QString>

// The pictogram of that name ("split-h-2"); a null icon when the program has none.
QIcon EditorPicture(const QString& name);
// Whether the program has a pictogram of that name.
bool HasEditorPicture(const QString& name);
