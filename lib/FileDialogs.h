#pragma once
// The open and save dialogs with the class library's filter text ("Caption|*.x|Other|*.y").
#include <QString>
#include <functional>

class QWidget;

// The chosen file, or empty when the user cancels. `suffix` is added to a name typed without
// one (".xml" or "xml"); a save does not ask about overwriting when `confirmOverwrite` is off
// (for callers that ask themselves).
QString AskFileName(QWidget* parent, bool save, const QString& filter, const QString& name = {},
                    const QString& suffix = {}, bool confirmOverwrite = true);

// How a window asks for a file; tests put a fake in its place.
using TAskFileName = std::function<QString(bool save, const QString& filter, const QString& name)>;
