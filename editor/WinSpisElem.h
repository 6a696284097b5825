#pragma once
// "Список элементов": the modal list of one section's elements and their child elements, with
// "Редактирование" (the object inspector, while the build has one) and the delete button.
// The rows and the buttons' work are TSpisElemData's.
//
//   if (TfmWinSpisElem::SpisElem(editor, ops, n) == mrOk) ...   // the model counts as changed
#include "editor/SpisElemData.h"
#include "lib/window/MDIChild.h"

class DBGridEh;
class QPushButton;
class QToolButton;
class TfmDrawDedar;

class TfmWinSpisElem : public TMDIChild {
    Q_OBJECT
public:
    static constexpr bool kManiWin = true;
    static constexpr bool kNotChildWin = true;
    static constexpr int kWidth = 427;

    TfmWinSpisElem(QWidget* owner, TModelDedar_ListCollection& model, TEditorOps& ops, int sect);
    ~TfmWinSpisElem() override;

    // Shows the list of section n modally; its modal result.
    static int SpisElem(TfmDrawDedar& editor, TEditorOps& ops, int sect);

    TSpisElemData& Data() { return data_; }
    DBGridEh* DBGridEh1;
    QToolButton* tbEdit;
    QToolButton* tbDelElem;
    QPushButton* btOk;  // "Да"

    void RefreshSpisok();
    void tbEditClick();
    void tbDelElemClick();

private:
    TSpisElemData data_;
};
