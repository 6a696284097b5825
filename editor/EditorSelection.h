#pragma once
// The editor's selection on its model: the resets, the chain of sections along one side of a
// section that a range-size command inserts beside, and the door group picked up to be moved.
// The state itself is the model's (CellRange*, Range*, Drag*, MergeSect, ResizeSect,
// GrupDoorBackup and DoorGroupPicked); nothing of it is stored in a sketch.
class TModelDedar_ListCollection;

// Forgets the first clicks of merge and resize, the drag, the side-code chain (not its side
// code) and the door range; a door group that was picked up and not put down goes back into
// the cabinet with its settings.
void ResetSelection(TModelDedar_ListCollection& model);

// Starts a side-code chain at section n by the quarter of n that holds the cursor: the left
// or right edge going down (side codes 1, 2; the right one wins in the upper right quarter)
// or the top or bottom edge going right (3, 4). A point elsewhere keeps the side code.
void SelSectLeftRight(TModelDedar_ListCollection& model, int n);
void SelSectTopBottom(TModelDedar_ListCollection& model, int n);
// Extends the chain towards the section under the cursor, along the chain's edge; it ends at
// that section when the chain reaches it, at the chain's last section otherwise.
void SelSectRange(TModelDedar_ListCollection& model);
// Asks the size of the section to insert beside the chain (10 mm up to the chain's smallest
// size less 10 mm) and inserts it unless the answer is 0; the chain is cleared either way.
void InpRangeRazm(TModelDedar_ListCollection& model);

// Takes door group g out of the cabinet into group 0 of GrupDoorBackup and selects the
// sections it covered, as a door range being chosen.
void SelGrupDoorMove(TModelDedar_ListCollection& model, int g);
// Puts the picked group back where it was (a right click, or a move that made no group).
void PutBackDoorGroup(TModelDedar_ListCollection& model);
