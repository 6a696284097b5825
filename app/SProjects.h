#pragma once
// "Проекты": the programs that share the users database, each with its number, name and the
// path of its reference database, and below it the paths of the current project's files. A
// new project and a new file row are numbered over their whole table; the edit buttons of the
// paths choose a file.
#include "app/ChildEhBrows.h"
#include "lib/FileDialogs.h"
#include "platform/data/TSQLClientDataSet.h"

class TfmSProjects : public TfmChildEhBrows {
    Q_OBJECT
public:
    explicit TfmSProjects(QWidget* owner = nullptr);
    ~TfmSProjects() override;

    TSQLClientDataSet iqSProjects;
    TSQLClientDataSet iqFldSProj;
    DBGridEh* dgeFldSProj;
    TOrderSQLDataSet* ordFldSProj;
    TSaveDBGridEh* svFldSProj;

    void OpenData() override;
    // The file rows of the current project, read again.
    void RefreshFiles();
    // The edit button of a path: the open dialog from the current path; on OK the row takes
    // the chosen file and is posted, on cancel nothing changes.
    void ChoosePath(TSQLClientDataSet& rows, const QString& field);

    // How the window asks for a file (tests put a fake in its place).
    static TAskFileName& AskFile();

protected:
    void closeEvent(QCloseEvent* event) override;
};
