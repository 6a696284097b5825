#pragma once
// The doors. Hinged door groups are drawn in place over the front view, each door an outline
// with a mark of its hinge side; sliding door groups in a strip below the cabinet as seen
// from above: a group is a row of two lanes (back rail above, front rail below), a door a bar
// in its lane labelled with its colour code, and groups that overlap horizontally at
// different heights get rows of their own.
#include "editor/DrawContext.h"

// Lays the groups out: RowN, P1 and P2 of every group and P1, P2 of every door (pixels),
// which the editor's mouse tools also use to find the door under the mouse. The strip starts
// 2 x (cmDlinaVinos + cmZapasTop) pixels below the lower edge of the section LeftRightSectN
// (the bottom-right section when that names none); each row is 2 x TolstRisDoor high and rows
// are 20 pixels apart. A pixel position beyond 32 bits raises EIntOverflow.
void CalcRisDoors(TModelDedar_ListCollection& model);
// Every door, then the sizes of sliding doors when DrawRazmerBool is on and the group
// outlines and frame planks when DrawDoorDetail is on.
void DrawGrupDoors(const TDrawContext& dc);
// "<width>X<height>" above every sliding door's bar.
void DrawRazmerDoor(const TDrawContext& dc);
// The outline of every sliding group in the front view and of its active frame planks.
void DrawDoorPlank(const TDrawContext& dc);
