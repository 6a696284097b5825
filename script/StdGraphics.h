#pragma once
// The standard-library unit "Graphics" for scripts: fonts, pens, brushes, canvases, pictures,
// bitmaps, icons and metafiles of the platform's canvas, with the constants of their styles
// and modes.
class TScriptInterpAdapter;

void RegisterGraphicsAdapter(TScriptInterpAdapter& registry);
