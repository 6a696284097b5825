#pragma once
// "Настройка элементов": the element catalogue. The element types in a tree of branches; for
// the current type its size rows, the colours and prices of the current size row and the
// actions that say where the type may be chosen (page "Параметры"); and for each model event
// the type's script (page "Скрипты"). Every save reaches the database at once and the
// reference data reads it anew, so the next recalculation uses it. Several windows may be
// open at once.
#include "app/TreeBrows.h"

#include <vector>

class QLabel;
class TScriptEdit;

class TfmTypeElem : public TfmTreeBrows {
    Q_OBJECT
public:
    static constexpr bool kManiWin = true;

    explicit TfmTypeElem(QWidget* owner = nullptr);
    ~TfmTypeElem() override;

    TSQLClientDataSet& itTypeElem = itList;
    TSQLClientDataSet itRazm;        // the current type's size rows
    TSQLClientDataSet itColorElem;   // the current size row's colours and prices
    TSQLClientDataSet iqActions;     // the current type's action links
    TSQLClientDataSet itEventDedar;  // the model events (read only)
    TSQLClientDataSet iqScriptDedar; // the script of the current event and type

    QWidget* tsShirina;        // "Параметры"
    QWidget* tsEvents_Script;  // "Скрипты"
    QLabel* dtNameTypeElemShirin;
    QLabel* dtNameTypeElemScriptEv;
    DBGridEh* deRazm;
    DBGridEh* dgeAction;
    DBGridEh* deColors;
    DBGridEh* deEventDedar;
    TScriptEdit* dgeEventScript;
    std::vector<TSaveDBGridEh*> DetailLayouts;  // of the sizes, actions, colours and events

    void OpenData() override;

    // The edit buttons of "Код цвета", "Поставщик" and "Действия".
    void ChooseColor();
    void ChooseSupplier();
    void ChooseAction();
    // The event list moved: the script row being edited is posted, then the current event's
    // script row read (a new one started when the type has none).
    void EventScrolled();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void bindDataSets();
    QWidget* buildParamsPage();
    QWidget* buildScriptsPage();
    void typeScrolled();
    void razmScrolled();
    void pageShown(int index);
    static void Reopen(TSQLClientDataSet& d, const QString& param, const QVariant& value);
};
