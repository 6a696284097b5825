#pragma once
// "Справочник отчётов, загружаемых по умолчанию": which templates each program module offers
// for printing (DEFAULTREPORTS of the report metadata), under which name and file name, for
// which language and action, and whether a report is out of date, in a tree of folders. The
// template, module, action and language of a row are picked in their books opened as
// choosers; the row's template is designed here. The main menu opens it by the work mode.
#include "app/TreeBrows.h"

class TfmDefaultTree_Reports : public TfmTreeBrows {
    Q_OBJECT
public:
    explicit TfmDefaultTree_Reports(QWidget* owner = nullptr);

    TSQLClientDataSet& itDefReports = itList;
    QToolButton* sbEdit;  // the designer on the row's template
    QToolButton* sbCopy;  // "Копирование"

    // The pickers of the grid's columns, each a chooser window of its own.
    void PickReport();
    void PickModule();
    void PickAction();
    void PickLanguage();
    // The designer on the row's template, stored into its template row and posted.
    void EditTemplate();
    // A new row with the current one's values, left unposted.
    void CopyDefReport();
};

// The main menu's "Настройка отчётов по умолчанию", by the work mode.
TfmDefaultTree_Reports* OpenDefaultTreeReports(QWidget* owner);
