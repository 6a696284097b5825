#pragma once
// The report chooser "Выбор отчёта": the default reports of one module that are still offered
// (OLDREP not "Y"), for every language or the current report language, sorted by name as the
// grid keeps it. "Ред." asks for the designer instead of the preview. A new window at every
// call, modal, freed when it closes.
#include "app/ChildEhBrows.h"
#include "editor/ReportService.h"
#include "platform/data/TSQLClientDataSet.h"

class QCheckBox;

class TfmSelReports : public TfmChildEhBrows {
    Q_OBJECT
public:
    explicit TfmSelReports(QWidget* owner, SqlConnection* connection);
    ~TfmSelReports() override;

    TSQLClientDataSet iqDefRep;
    QCheckBox* cbEdit;  // "Ред."

    // Offers the reports of info.ModuleID; on OK the choice goes into `info` (else it stays as
    // it was). Returns mrOk or mrCancel.
    int ChooseReport(TSelRepInfo& info);

    // The language parameter of the query: the code, NULL for a blank one.
    static QVariant LanguageParam(const QString& code);

private:
    void choose();

    TSelRepInfo own_;
};
