#pragma once
// "Цвета": the colours (decor codes) of panels and fittings in a tree of branches, each with
// its display colour, type, texture and obsolete flags and a script text. The main menu opens
// it as a book; the element catalogue opens a separate instance as the chooser of a colour
// code:
//
//   auto* w = TMDIChildBase::CreateManiWin<TfmColors>(owner, true);
//   TColorInfo info{.ColorName = current};
//   if (w->SelectColor(info) == mrOk) ... info holds the chosen code and name
//
// The chooser in progress keeps its record in one shared record, which the book opens
// positioned on.
#include "app/TreeBrows.h"

#include <QColor>
#include <functional>
#include <optional>

class TScriptEdit;

// A colour code and its name.
struct TColorInfo {
    QString ColorName;
    QString ColorNameRus;
};
// The record of the chooser in progress (the last choice after it).
TColorInfo& ColorInfo();

// The display colour's notation both ways: a colour name ("clRed") or "$00BBGGRR"; a screen
// colour of it (invalid for the system colours, which have no fixed value).
QString ColorNotation(const QColor& color);
QColor ColorOfNotation(const QString& text);

class TfmColors : public TfmTreeBrows {
    Q_OBJECT
public:
    static inline const QString kNoColor = QStringLiteral("Не выбран цвет!");

    explicit TfmColors(QWidget* owner = nullptr);

    TSQLClientDataSet& itColors = itList;
    QWidget* tsScriptColor;
    TScriptEdit* dseSystem;  // the colour's script

    // The chooser. The modal result; on mrOk `info` holds the chosen colour.
    int SelectColor(TColorInfo& info);
    // A click on a cell of the column COLOR: the colour dialog pre-set from the cell; on OK
    // the row takes the chosen colour in the notation.
    void EditDisplayColor();

    // The colour dialog (replaced by tests): the chosen colour, none when cancelled.
    static std::function<std::optional<QColor>(const QColor& initial, QWidget* parent)>& AskColor();

protected:
    void acOkExecute() override;
    void PositionOnStart() override;
};
