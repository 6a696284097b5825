#pragma once
// What the desktop brings to the main window: the settings dialog, the background music, the
// tip of the day, the news and the data update list.
class TfmMainDedar;

void RegisterDesktopWindows(TfmMainDedar& main);
