#pragma once
// The chooser panel is the library's (lib/window/ChooserPanel.h), shared with the editor's
// pickers; this name stays for the program's windows that include it.
#include "lib/window/ChooserPanel.h"
