#pragma once
// The body of the cabinet in front view: every section filled in the colour of its back
// wall, its podium or an editor mark; the active walls of every section as outlined bands
// whose ends give way to the walls they join, with the joints of continuing walls erased;
// the count on elements that lie on top of each other; the front edge of radius and
// slanted shelves. The canvas is left with a solid pen in cmColorSect and a solid brush in
// cmBackGr.
#include "editor/DrawContext.h"

// Fills, then walls and counts section by section, then the shelf edges. A MergeSect mark that
// names no section is set back to -1.
void DrawSects(const TDrawContext& dc);
// The counts of coinciding elements of section n, on the bottom of their rectangle.
void DrawKolElem(const TDrawContext& dc, int n);
// The arcs of radius shelves and the lines of slanted shelves of the top and bottom walls of
// every section, active or not, whatever DrawStenk says.
void DrawRadPolk(const TDrawContext& dc);

// The brush colour of section n's fill: by its back wall, its podium and the editor's marks.
TColor SectFillColor(const TDrawContext& dc, int n);
