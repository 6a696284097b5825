#pragma once
// The stored layout of a grid: its settings and one item per column, written and read by the
// XML serializer as "<?xml version = "1.0"?>" and the element MyEhGridRepozitor_-list with one
// MyEhGridRepozitor_ element per column. A column is found again by its field name.
#include "lib/XMLObject.h"
#include "platform/grid/GridTypes.h"

#include <QString>
#include <functional>

class DBGridEh;

class TMyEhGridRepozitor_CollectionItem : public TXMLCollectionItem {
    Q_OBJECT
    Q_PROPERTY(int Width MEMBER Width)
    Q_PROPERTY(QString Title_Caption MEMBER Title_Caption)
    Q_PROPERTY(GridEh::TSortMarkerEh Title_SortMarker MEMBER Title_SortMarker)
    Q_PROPERTY(int Title_SortIndex MEMBER Title_SortIndex)
    Q_PROPERTY(QString FieldName MEMBER FieldName)
    Q_PROPERTY(bool Visible MEMBER Visible)
    Q_PROPERTY(bool AvtoSize MEMBER AvtoSize)
    Q_PROPERTY(bool ChangeTitleName MEMBER ChangeTitleName)
public:
    using TXMLCollectionItem::TXMLCollectionItem;

    int Width = 0;
    QString Title_Caption;  // the title the user gave; empty when not changed
    GridEh::TSortMarkerEh Title_SortMarker = GridEh::smNoneEh;
    int Title_SortIndex = 0;
    QString FieldName;
    bool Visible = true;
    bool AvtoSize = false;
    bool ChangeTitleName = false;
};

class TMyEhGridRepozitor_Collection : public TXMLItemsCollection<TMyEhGridRepozitor_CollectionItem> {
    Q_OBJECT
    Q_PROPERTY(int RowLines MEMBER RowLines)
    Q_PROPERTY(int FrozenCols MEMBER FrozenCols)
    Q_PROPERTY(int FooterRowCount MEMBER FooterRowCount)
    Q_PROPERTY(bool SumListActive MEMBER SumListActive)
    Q_PROPERTY(bool AutoFitColWidths MEMBER AutoFitColWidths)
    Q_PROPERTY(bool FilterRowVisible MEMBER FilterRowVisible)
    Q_PROPERTY(bool FilterServerRun MEMBER FilterServerRun)
public:
    explicit TMyEhGridRepozitor_Collection(QObject* parent = nullptr);

    int RowLines = 1;
    int FrozenCols = 0;
    int FooterRowCount = 0;
    bool SumListActive = false;
    bool AutoFitColWidths = false;
    bool FilterRowVisible = false;
    bool FilterServerRun = true;
    // Lets the owner change each column title when the layout is applied.
    std::function<void(QObject* sender, QString& title)> OnTitleProp;

    // The document stored in a settings section.
    QString Document() const;
    // Takes the grid's settings and one item per column, in column order.
    void FillFromGrid(const DBGridEh& grid);
    // Applies the layout to the grid (a column whose field the grid lacks is reported and
    // skipped); every title then goes through OnTitleProp.
    void ApplyToGrid(DBGridEh& grid) const;
};
