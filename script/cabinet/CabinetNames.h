#pragma once
// The cabinet program's own script names, registered after the standard units when the
// program starts:
//   - the cabinet set: units "Dedar2D" (elements, edge bands, element types), "ModelDedar"
//     (the model with its parts-list builder, size-lookup settings and depth lookup, the
//     cabinet, its sections) and "dmDedar" (the reference data);
//   - the utility unit "XBase": iif, Non, the colour constants, and polylines and polygons
//     of 2 to 7 points on a canvas.
// Scripts reach the objects through the host's names (Model, SelModel, Sel_Elem, dmDedar...);
// every call goes to the model's own operations.
class TScriptInterpAdapter;

void RegisterCabinetNames(TScriptInterpAdapter& registry);
void RegisterXBaseNames(TScriptInterpAdapter& registry);
