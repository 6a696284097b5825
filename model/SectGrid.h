#pragma once
// The grid of sections of one cabinet: the sections that tile its front view, with the
// geometry across sections (neighbours, walls through a point, wall ends, joins, sizes, grid
// edits, depths, element placement, wall switches and back-panel extents). Sections are
// addressed by index; -1 means none. Coordinates are compared for exact equality: X grows to
// the right, Y downwards from the cabinet's top edge, H is the depth.
#include "platform/base/Fixed.h"
#include "lib/XMLObject.h"
#include "model/DefaultsDedar.h"
#include "model/SectDedar.h"

#include <QPointer>

class TArrSect_ListCollection : public TXMLItemsCollection<TSect_CollectionItem> {
    Q_OBJECT
    // The cabinet's defaults, held by the cabinet item; the grid refers to them.
    Q_PROPERTY(TDefaultsDedarValues* DefDedarVal READ DefDedarVal WRITE SetDefDedarVal)
    // The section in the bottom-right corner (set by the editor at every redraw); its bottom
    // line, or its top line over an active podium, is the cabinet's floor line.
    Q_PROPERTY(int LeftRightSectN READ LeftRightSectN WRITE SetLeftRightSectN)
public:
    explicit TArrSect_ListCollection(QObject* parent = nullptr);
    ~TArrSect_ListCollection() override;

    TDefaultsDedarValues* DefDedarVal() const { return defDedarVal_; }
    // Takes the reference: the grid does not own its defaults.
    void SetDefDedarVal(TDefaultsDedarValues* value) { defDedarVal_ = value; }
    int LeftRightSectN() const { return leftRightSectN_; }
    void SetLeftRightSectN(int value) { leftRightSectN_ = value; }

    // The sections, then the defaults reference and LeftRightSectN of another grid.
    void Assign(const QObject* source) override;

    // --- Sections and their elements
    // EListError for an index outside the list.
    TSect_CollectionItem* Sect(int n) const { return GetItem(n); }
    // Appends a section with all walls inactive.
    TSect_CollectionItem* AddSect() { return Add(); }
    // Clears the section's elements, then deletes it (later indexes shift down).
    void DeleteSect(int n);
    void DelSect(int n) { DeleteSect(n); }
    int AddElem(int n, int typeId) { return Sect(n)->AddElem(typeId); }
    void DelElem(int n, int complex, int child) { Sect(n)->DelElem(complex, child); }
    int CountElem(int n, int typeId) const { return Sect(n)->CountElem(typeId); }
    // Clears the calculation marks of every wall: the first step of every recalculation.
    void ResetStenkFlags();

    // --- Element placement
    // Places the elements of every section, in index order (after a model is loaded and
    // after grid edits).
    void RecalcElemsAll();
    void RecalcElemsSect(int n);

private:
    QPointer<TDefaultsDedarValues> defDedarVal_;
    int leftRightSectN_ = 0;
};
