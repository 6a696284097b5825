#pragma once
// "Окна программы": the list of the main window's child windows in their order (index, name,
// caption); "Выбрать" (or a double click) brings the chosen one to the front.
#include "lib/window/MDIChild.h"
#include "platform/data/DataSet.h"

class DBGridEh;
class TSaveDBGridEh;

class TfmWinChild : public TMDIChild {
    Q_OBJECT
public:
    static constexpr bool kManiWin = true;
    static constexpr bool kNotChildWin = true;

    explicit TfmWinChild(QWidget* owner = nullptr);
    ~TfmWinChild() override;

    DataSet mtWins{QStringLiteral("Wins")};
    DBGridEh* dgeWins;
    TSaveDBGridEh* svWins;

    void FillWindowList();
    void acOkExecute();
    void acCancelExecute();

protected:
    void DoOpenData() override { FillWindowList(); }
};
