#pragma once
// "Статистика": how the montage questionnaires of a period were answered, counted by the
// database (MONTAGSTAT). Any number may be open:
//
//   TMDIChildBase::Create<TfmMontagStatistika>(main)->SetPeriod(from, to);
#include "lib/window/MDIChild.h"
#include "platform/data/SqlQuery.h"

#include <QDate>
#include <map>

class QDateEdit;
class QLineEdit;
class QPushButton;

class TfmMontagStatistika : public TMDIChild {
    Q_OBJECT
public:
    static constexpr bool kManiWin = true;

    explicit TfmMontagStatistika(QWidget* owner = nullptr);

    QDateEdit* deOt;         // "С"
    QDateEdit* deDo;         // "По"
    QPushButton* sbRefresh;  // "Обновить"
    SqlQuery iqMontagStat;
    // The read-only edit of each count, by the procedure's column.
    std::map<QString, QLineEdit*> counts;

    void SetPeriod(const QDate& from, const QDate& to);
    // Runs MONTAGSTAT for "С" to "По" and shows its counts.
    void RefreshStat();

private:
    void buildControls();
};
