#pragma once
// The cabinets the benchmarks of the editor's work share: the demo sketches and a wide
// cabinet of 40 sections with 200 elements and 20 door groups built from the larger one (or
// as many columns as asked).
#include "model/ModelDedar.h"

#include <QString>

inline constexpr int kColumns = 40;
inline constexpr int kColumnWidth = 750;

// A file of db/demo/sketches (the benchmark defines DEDAR_DEMO_DIR).
inline QString DemoSketch(const char* name) { return QString::fromUtf8(DEDAR_DEMO_DIR "/sketches/") + name; }

// `columns` full-height columns (40 unless asked), each with the walls of the demo wardrobe and five of its elements
// (a lamp, a hanging rail, a shoe shelf, two drawers), under sliding groups of two doors.
inline void BuildWide(TModelDedar_ListCollection& model, TModelDedar_ListCollection& demo, int columns = kColumns) {
    TArrSect_ListCollection* from = demo.ItemDedar()->Sect();
    TModelDedar_CollectionItem* cab = model.ItemDedar();
    cab->DefDedarVal()->Assign(demo.ItemDedar()->DefDedarVal());
    model.SysParam()->Assign(demo.SysParam());
    TArrSect_ListCollection* grid = cab->Sect();
    const TSect_CollectionItem* walls = from->Sect(0);      // L R T B, painted
    const TSect_CollectionItem* lamp = from->Sect(0);       // its lamp
    const TSect_CollectionItem* rail = from->Sect(1);       // rail, shoe shelf
    const TSect_CollectionItem* drawers = from->Sect(5);    // three drawers
    for (int c = 0; c < columns; ++c) {
        TSect_CollectionItem* s = grid->AddSect();
        s->Top()->SetX(c * kColumnWidth);
        s->Top()->SetY(0);
        s->Bottom()->SetX((c + 1) * kColumnWidth);
        s->Bottom()->SetY(2600);
        s->Bottom()->SetH(650);
        for (SectSide side : {SectSide::Left, SectSide::Right, SectSide::Top, SectSide::Bottom})
            if (side != SectSide::Left || c == 0) grid->Wall(s->Index(), side)->CopyValues(*walls->LeftStenk());
        s->BackStenk()->CopyValues(*walls->BackStenk());
        s->Elems()->Add()->Assign(lamp->Elems()->Elem(0));
        s->Elems()->Add()->Assign(rail->Elems()->Elem(0));
        s->Elems()->Add()->Assign(rail->Elems()->Elem(1));
        s->Elems()->Add()->Assign(drawers->Elems()->Elem(0));
        s->Elems()->Add()->Assign(drawers->Elems()->Elem(1));
    }
    for (int n = 0; n < grid->Count(); ++n) grid->DefTopSectConn(n);
    grid->JoinStenks();
    for (int n = 0; n < grid->Count(); ++n) grid->RecalcSectRazm(n);
    grid->SetLeftRightSectN(grid->CornerSect(2));
    grid->RecalcElemsAll();
    const TGrupDoors_CollectionItem* doors = demo.ItemDedar()->Doors()->GrupDoor(0);
    for (int g = 0; g < columns / 2; ++g) {
        TGrupDoors_CollectionItem* copy = cab->Doors()->Add();
        copy->Assign(doors);
        const Fixed x = g * 2 * kColumnWidth;
        copy->Top()->SetX(x);
        copy->Bottom()->SetX(x + 2 * kColumnWidth);
        for (int d = 0; d < copy->Doors()->Count(); ++d) {
            copy->Doors()->Door(d)->CoordDoor()->SetX(x + d * kColumnWidth);
            copy->Doors()->Door(d)->SetWidth(kColumnWidth);
        }
    }
}
