#pragma once
// The object inspector's three pickers of a catalogue reference: "Тип" (the element types of
// an action), "Размер" (the size records of a type) and "Цвет" (the current colours of a size
// record). Each lists its rows from the catalogue, opens on the current value (else on the
// first row), and writes the chosen row into the reference on "Выбрать" (Alt+Enter, a double
// click or Enter on a row); "Пусто" empties the reference and counts as a choice; "Отмена"
// leaves it. Nothing is written to the database.
//
//   auto* w = TMDIChildBase::CreateManiWin<TfmRazm_Props>(inspector, true);
//   if (w->SelRazm(typeId, *elem->IDRazm()) == mrOk) ...
#include "editor/InspectorTree.h"
#include "lib/window/MDIChild.h"
#include "platform/data/TSQLClientDataSet.h"

class DBGridEh;
class QAction;
class QPushButton;
class TColor_Type;
class TElem_Type;
class TOrderSQLDataSet;
class TRazm_Type;
class TSaveDBGridEh;

// The pickers' queries; the filter is the parameter :P.
QString SelTypePropSql();
QString RazmPropSql();
QString ColorPropSql();

// The base of the three: the grid over the catalogue query, its sorter and layout keeper,
// and the bottom panel.
class TfmPropPicker : public TMDIChild {
    Q_OBJECT
public:
    static constexpr bool kManiWin = true;
    static constexpr bool kNotChildWin = true;

    static constexpr QSize kSize{560, 320};

    ~TfmPropPicker() override;
    // The window's size as it opens.
    QSize sizeHint() const override { return kSize; }

    TSQLClientDataSet itData;
    DBGridEh* deBrows;
    TOrderSQLDataSet* OrderSQLDataSet;
    TSaveDBGridEh* SaveDBGridEh1;
    QWidget* paTool;
    QPushButton* bbOk;      // "Выбрать"
    QPushButton* bbCancel;  // "Отмена"
    QPushButton* bbClear;   // "Пусто"
    QAction* acOk;
    QAction* acCancel;

    // The saved grid layout restored.
    void OpenData() override;
    // "Выбрать": the current row into the target, closing with OK; nothing on an empty list.
    void acOkExecute();
    void acCancelExecute() { SetModalResult(mrCancel); }
    // "Пусто": the target emptied, closing with OK.
    void bbClearClick();

protected:
    TfmPropPicker(QWidget* owner, const QString& name, const QString& caption, const QString& sql);
    // Opens the rows of the filter, on the row whose field holds the current value, and shows
    // the window modally.
    int choose(const QVariant& filter, const QString& field, const QVariant& current);
    virtual void copyChoice() = 0;
    virtual void clearTarget() = 0;
    virtual void labelFields() {}
};

class TfmSelTypeProps : public TfmPropPicker {
    Q_OBJECT
public:
    explicit TfmSelTypeProps(QWidget* owner = nullptr);
    // The types of the action; on OK the target holds the chosen id and name.
    int SelType(int actElemId, TElem_Type& target);

protected:
    void copyChoice() override;
    void clearTarget() override;

private:
    TElem_Type* target_ = nullptr;
};

class TfmRazm_Props : public TfmPropPicker {
    Q_OBJECT
public:
    explicit TfmRazm_Props(QWidget* owner = nullptr);
    // The sizes of the element type; on OK the target holds the record's id, code and
    // thickness (its size value stays).
    int SelRazm(int typeElemId, TRazm_Type& target);

protected:
    void copyChoice() override;
    void clearTarget() override;
    void labelFields() override;

private:
    TRazm_Type* target_ = nullptr;
};

class TfmColorDedar_Props : public TfmPropPicker {
    Q_OBJECT
public:
    explicit TfmColorDedar_Props(QWidget* owner = nullptr);
    // The current colours of the size record; on OK the target holds the colour's code and
    // name (its record id stays).
    int SelColor(int razmRecId, TColor_Type& target);

protected:
    void copyChoice() override;
    void clearTarget() override;

private:
    TColor_Type* target_ = nullptr;
};

// The pickers as the inspector's rows open them, owned by the inspector window.
class TInspectorPickerWindows : public TInspectorPickers {
public:
    explicit TInspectorPickerWindows(QWidget* owner) : owner_(owner) {}
    int SelType(int actId, TElem_Type& target) override;
    int SelRazm(int typeElemId, TRazm_Type& target) override;
    int SelColor(int razmRecId, TColor_Type& target) override;

private:
    QWidget* owner_;
};
