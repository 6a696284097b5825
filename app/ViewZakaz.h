#pragma once
// "Полный журнал": every sketch (ZAKAZ) of a period with the numbers of its order, from which
// a sketch is opened in the editor or deleted with its consumption rows, the summed
// consumption of the current sketch is shown, and the sketches are recalculated one by one
// in editor windows. One journal at a time; the main menu's "Просмотр эскизов" opens it.
#include "lib/window/MDIChild.h"
#include "platform/data/TSQLClientDataSet.h"

#include <QDate>
#include <functional>
#include <memory>

class DBGridEh;
class QAction;
class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QSplitter;
class QToolButton;
class TOrderSQLDataSet;
class TSaveDBGridEh;
class TSketchRecalcSteps;
class TfmRecalcProgress;

// Opens a stored sketch in a new editor window: sketches of the model type "2D", or of none,
// open; any other type is not the editor's and nothing happens.
void OpenEskiz(int docN, const QDateTime& docDate, const QString& typeModel);

class TfmViewZakaz : public TMDIChild {
    Q_OBJECT
public:
    // The consumption grid is never lower than this.
    static constexpr int kMinRashHeight = 70;

    explicit TfmViewZakaz(QWidget* owner = nullptr);
    ~TfmViewZakaz() override;

    // --- Components
    QDateEdit* deOt;
    QDateEdit* deDo;
    QToolButton* sbRefresh;
    QCheckBox* cbAll;   // "Все"
    QCheckBox* cbYear;  // "Год"
    QCheckBox* cbRash;  // "Расход"
    DBGridEh* dgeGurnal;
    QSplitter* spRash;
    DBGridEh* deBrows;  // the consumption of the current sketch
    QLabel* lbColZakaz;
    QToolButton* sbRecalcAll;
    QToolButton* sbRecalc;
    QPushButton* bbDelZak;
    QPushButton* bbOpenDoc;
    QAction* acOpenDoc;

    TSQLClientDataSet iqZakaz;  // the journal
    TSQLClientDataSet iqRashS;  // the summed consumption of the current sketch
    TOrderSQLDataSet* ordZakaz;
    TOrderSQLDataSet* ordRashS;
    TSaveDBGridEh* svZakaz;
    TSaveDBGridEh* svRashS;

    // How sketches are recalculated: through editor windows unless a caller says otherwise.
    std::function<std::unique_ptr<TSketchRecalcSteps>()> MakeRecalcSteps;
    // The pause between two sketches of a recalculation.
    std::chrono::milliseconds RecalcPause{100};
    // The progress window of the running recalculation; null between runs.
    TfmRecalcProgress* fmProgress = nullptr;

    // --- Commands
    // Reads the journal again, keeping the current sketch (or the row where it was).
    void RefreshGurnal();
    // "Расход": the consumption grid shown and read for the current sketch, or hidden.
    void ViewRash();
    // "Открыть": the current sketch in the editor.
    void bbOpenDocClick();
    // "Удалить эскиз": asks, then deletes the sketch with its consumption rows.
    void bbDelZakClick();
    // Asks, then recalculates every sketch of the journal; returns the number done.
    int sbRecalcRashClick();
    // Asks, then recalculates the current sketch; returns the number done.
    int sbRecalcClick();

    // The period: [from, to) in whole days.
    QDate PeriodFrom() const;
    QDate PeriodTo() const;

    void OpenData() override;

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void defineDataSets();
    void buildControls();
    QWidget* buildTopPanel();
    QWidget* buildBottomPanel();
    void afterScroll();
    int recalc(bool all);
};
