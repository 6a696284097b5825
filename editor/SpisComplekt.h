#pragma once
// "Комплектация": the document lines of one sketch editor's model after a recalculation, in a
// read-only grid with the sums in its footer and the totals beside it. The editor opens a new
// one after every F9; several may be open. Each window reads only its own editor's model
// (a guarded reference) and closes with its editor. The rows come from TSpisComplektData.
//
//   TfmSpisComplekt::ShowFor(editor);
#include "editor/SpisComplektData.h"
#include "lib/window/MDIChild.h"

#include <QPointer>

class DBGridEh;
class QLabel;
class QPushButton;
class QStatusBar;
class TfmDrawDedar;
class TSaveDBGridEh;
struct GridCellDraw;

class TfmSpisComplekt : public TMDIChild {
    Q_OBJECT
public:
    static constexpr bool kManiWin = true;
    // A row without a size record.
    static inline const QColor kNoSizeColor{255, 210, 210};

    TfmSpisComplekt(QWidget* owner, TfmDrawDedar& editor);
    ~TfmSpisComplekt() override;

    // A new window on the editor's model, shown.
    static TfmSpisComplekt* ShowFor(TfmDrawDedar& editor);

    TfmDrawDedar* Editor() const { return editor_.data(); }
    TSpisComplektData& Data() { return data_; }

    QLabel* lbMessages;  // the recalculation's messages; hidden when there are none
    DBGridEh* deBrows;
    TSaveDBGridEh* svCalc;
    QLabel* lbSumMontag;
    QLabel* lbSumBezSkidki;
    QLabel* lbSkidka;
    QLabel* lbVsego;
    QPushButton* sbRefresh;  // "Обновить"
    QLabel* lbTimeCalc;
    QStatusBar* StatusBar;
    QLabel* stCurrency;  // the status bar's second panel

    // "Обновить": everything again from the model.
    void sbRefreshClick();
    // Hides the cost columns from users who may not see them (also after a stored layout).
    void HideCostColumns();

protected:
    void OpenData() override;
    void FormShow() override;
    void FormClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildGrid();
    void buildPanels();
    void deBrowsGetCellParams(GridCellDraw& cell);

    QPointer<TfmDrawDedar> editor_;
    TSpisComplektData data_;
};
