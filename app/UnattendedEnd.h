#pragma once
// The end of the program when nobody is there to answer (SIGINT, SIGTERM): the open modal
// dialogs are cancelled from the top (each returns to its caller first), then the main window
// closes the way "Выход" does without its question: the children last to first, each saving
// what it saves on close, the desktop saved, the connections closed as the modules go. A
// question a closing window asks is answered the way that keeps the user's work ("Сохранить
// данные?": yes), and a question to write over another workstation's work is answered no (the
// window keeps its own aside, see editor/SketchRecovery.h); messages go to the log.
#include <memory>

class DialogService;
class TMainForm;

// Starts the end; it finishes in the main loop. When a dialog will not close or a window
// refuses to (a save that failed), the program still ends, with status 1.
void EndUnattended(TMainForm& main);
// 1 once such an end gave up on a dialog or a window, else 0: the program's status then,
// whatever the code that ran as the loops returned asked for.
int UnattendedEndStatus();

// The dialog service of such an end.
std::unique_ptr<DialogService> MakeUnattendedDialogs();
