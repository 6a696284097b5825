#pragma once
// Small rules the panel steps of the recalculation share: lengths in whole millimetres,
// half a wall's thickness, and the material of a wall as a parts-list line takes it.
#include "model/ComplBuilder.h"
#include "model/StenkDedar.h"

// A length rounded to whole millimetres, halves to even.
inline Fixed WholeMm(Fixed value) { return Fixed(int(value.round())); }

// Half the wall's thickness, cut toward zero to whole millimetres.
inline Fixed HalfTolst(const TStenk* wall) { return Fixed(int(wall->Tolst().raw() / 2 / Fixed::kScale)); }

// The wall's thickness when it is active, else 0.
inline Fixed ActiveTolst(const TStenk* wall) { return wall->Act() ? wall->Tolst() : Fixed(); }

// A line for a panel cut from the wall: its material's type, colour and thickness, its four
// edge bands (unless told not to), quantity 1; the caller adds the rest.
inline InsComplArgs PanelOf(const TStenk* wall, bool withEdges = true) {
    const TMaterial* m = wall->Material();
    InsComplArgs a;
    a.TypeElemID = m->TypeID()->ID();
    a.KodKolor = m->Color()->KodKolor();
    a.Tolst = m->RazmerID()->Tolst();
    a.Kol = 1;
    if (withEdges) {
        a.KromkLeft = wall->LeftKromkaCColor();
        a.KromkRight = wall->RightKromkaCColor();
        a.KromkFront = wall->FrontKromkaCColor();
        a.KromkBack = wall->BackKromkaCColor();
    }
    return a;
}
