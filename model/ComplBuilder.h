#pragma once
// What the parts-list builder (TModelDedar_ListCollection::InsCompl) is given for one line.
// The fields stand in the order of the builder's 31 parameters, which is also the order in
// which the scripts pass them, so a line can be written with designated initializers:
//
//   model.InsCompl({.GroupName = firm.teDoor, .TypeElemID = 40, .Kol = 2, .EdIzm = firm.eiShtuk});
//
// Everything not given is empty or 0, with no size record (-1) and no door group, door,
// section or element (-1).
#include "platform/base/Fixed.h"

#include <QString>

class TKromkDedar;

struct InsComplArgs {
    QString GroupName;         // not compared: a merged line keeps its first group name
    QString NameElem;
    int TypeElemID = -1;       // TypeComplect and IDCompl
    int RazmID = -1;           // handed to the size lookup, which may replace it
    QString KodKolor;          // the colour code
    Fixed Width;
    Fixed Width2;
    Fixed Height;
    Fixed Height2;
    Fixed Glub;
    Fixed Tolst;
    Fixed Kol;                 // not compared: an equal line takes the quantity
    bool SumRazm = false;      // merge by adding the sizes (and counting 1) instead
    Fixed Power;
    const TKromkDedar* KromkLeft = nullptr;   // the edge bands; their colour codes count
    const TKromkDedar* KromkRight = nullptr;
    const TKromkDedar* KromkFront = nullptr;
    const TKromkDedar* KromkBack = nullptr;
    Fixed Dlin;                // length
    QString NameRadius;
    QString DopType;           // also the value of the size lookup's DopTypeElem and Code
    QString DopTextRazm;
    int NGroupDoor = -1;
    int NDoor = -1;
    QString LamLeft;
    QString LamRight;
    QString LamFront;
    QString LamBack;
    int NSect = -1;
    int NElem = -1;
    QString EdIzm;
};

// The values of the line passed to InsCompl last, whether it was added or merged.
struct TLastCompl {
    Fixed Kol;
    QString Name;
    Fixed Width;
    Fixed Height;
    Fixed Glub;
    Fixed Tolst;
};
