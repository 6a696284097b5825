#pragma once
// The cabinet's default walls and the templates that replace wall properties across it. A
// wall seen from the front takes the facade default (StenkFasad), a wall behind a door group
// the frame default (StenkZastr); walls, element walls, podiums and sliding doors marked
// NotDefault keep their own finish through ApplyDefStenk, but not through the Repl* copies.
//
//   ApplyDefStenk(model);                 // after an edit that may change what fits where
//   ReplStenkPolk(model, templ);          // every active shelf takes the template
#include "model/SectGrid.h"

class TMaterial;
class TModelDedar_ListCollection;

// A material that names no element type: a new wall's, or one with the caption alone that a
// new door or strip gets.
bool Bare(const TMaterial* material);
// Whether a wall of section n lies behind a door group: inside a sliding group, or (top and
// bottom walls) on a group's edge whose plank is active. False without door groups.
bool TopStenk_ZaDoor(const TModelDedar_ListCollection& model, int n);
bool BottomStenk_ZaDoor(const TModelDedar_ListCollection& model, int n);
bool LeftStenk_ZaDoor(const TModelDedar_ListCollection& model, int n);
bool RightStenk_ZaDoor(const TModelDedar_ListCollection& model, int n);
// Whether section n's inner box (its corners moved in by its active walls) lies within a door
// group of either type.
bool Sect_ZaDoor(const TModelDedar_ListCollection& model, int n);

// The template onto the active top and bottom walls of every section (shelves).
void ReplStenkPolk(TModelDedar_ListCollection& model, const TStenk* templ);
// The template onto the active left and right walls of every section (posts).
void ReplStenkStoik(TModelDedar_ListCollection& model, const TStenk* templ);
// The template onto every active wall not behind a door group, and onto the element walls of
// the sections not inside one.
void ReplStenkFasad(TModelDedar_ListCollection& model, const TStenk* templ);
// The same for the walls behind door groups and the sections inside them.
void ReplStenkZastr(TModelDedar_ListCollection& model, const TStenk* templ);
// The template onto the wall of complex element e of section n by its element type; with
// `test` set, elements marked NotDefault are skipped where their type says so.
void ReplStenkElem(TModelDedar_ListCollection& model, int n, int e, bool test, const TStenk* templ);
// The default that fits complex element e of section n, and a default lamp's power.
void ApplyDefElem(TModelDedar_ListCollection& model, int n, int e);
// Every active wall, podium wall, sliding door and active strip that has no material yet (a
// new cabinet's, a split's, a switched wall's, a new door's) takes the default that fits its
// place, as ApplyDefStenk would give it; nothing that has a material changes. Run after the
// editor's commands, so that a freshly drawn cabinet is made of the cabinet's defaults.
void ApplyDefBare(TModelDedar_ListCollection& model);
// Every wall, element wall, podium and sliding door not marked NotDefault takes the default
// that fits its place; then the inner sizes and the hinged door heights anew.
void ApplyDefStenk(TModelDedar_ListCollection& model);
