#pragma once
// The data-aware script editor of the catalogue books: a plain-text editor bound to a memo
// field (it shows the current row's text; typing puts the row into edit and writes the
// field), highlighted as the script language by the shared actions module when it exists, in
// a fixed-pitch font. Leaving it runs the window's exit handler (the books post the row).
//
//   dseSystem = new TScriptEdit(itSyst, "SYSSCRIPT", page);
//   dseSystem->setObjectName("dseSystem");
//   dseSystem->OnExit = [this] { postIfEditing(itSyst); };
#include <QPlainTextEdit>
#include <functional>

class DataSet;
class FieldBinder;

class TScriptEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    TScriptEdit(DataSet& dataSet, const QString& fieldName, QWidget* parent = nullptr);
    ~TScriptEdit() override;

    // Runs (through the guard) when the editor loses the focus.
    std::function<void()> OnExit;

    // Shows the current row's text again.
    void Refresh();

private:
    FieldBinder* binder_;
};

// Posts a pending edit or insert of the dataset (the exit handler of the books' editors).
void PostIfEditing(DataSet& dataSet);

class QTabWidget;
// Adds a page holding the editor under the row's name in bold (`name` is asked again each
// time the page control changes page); the page.
QWidget* AddScriptPage(QTabWidget& pages, const QString& caption, TScriptEdit* editor, std::function<QString()> name);
