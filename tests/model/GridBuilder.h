#pragma once
// Grids of sections and door groups for geometry tests, from compact descriptions, so that a
// case is a line and not a page.
//
//   BuildGrid(grid, {"0 0 600 2400 LRTB",        // section 0: four 18 mm walls
//                    "600 0 1200 2400 RTB16 Z"}); // section 1: a 16 mm bottom, a back wall
//   AddDoors(model, "0 0 1200 2400 sliding 600 600");
//
// A section line is "x1 y1 x2 y2" and then, in any order:
//   L R T B F Z  an active left, right, top, bottom, front or back wall, 18 mm thick or as
//                many millimetres as follow the letter ("L16"); Z8: an 8 mm back wall
//   P            an active podium
//   h<depth>     the section's depth (H from 0 to it; 600 without)
// Sections are appended in order (a line's position is the section's index) and their inner
// sizes are computed.
#include "model/ModelDedar.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <stdexcept>

inline Fixed ParseLength(const QString& text) {
    std::optional<Fixed> value = Fixed::parse(text);
    if (!value) throw std::invalid_argument("not a length: " + text.toStdString());
    return *value;
}

inline void BuildGrid(TArrSect_ListCollection& grid, std::initializer_list<const char*> rows) {
    for (const char* row : rows) {
        const QStringList words = QString::fromUtf8(row).split(u' ', Qt::SkipEmptyParts);
        if (words.size() < 4) throw std::invalid_argument(std::string("a section needs four coordinates: ") + row);
        TSect_CollectionItem* s = grid.AddSect();
        s->Top()->SetX(ParseLength(words[0]));
        s->Top()->SetY(ParseLength(words[1]));
        s->Bottom()->SetX(ParseLength(words[2]));
        s->Bottom()->SetY(ParseLength(words[3]));
        s->Bottom()->SetH(600);
        for (const QString& word : words.mid(4)) {
            if (word == u"P") {
                s->Podium()->SetActive(true);
                continue;
            }
            if (word.startsWith(u'h')) {
                s->Bottom()->SetH(ParseLength(word.mid(1)));
                continue;
            }
            // A run of wall letters, each with an optional thickness.
            for (qsizetype i = 0; i < word.size();) {
                TStenk* wall = nullptr;
                switch (word[i].unicode()) {
                case 'L': wall = s->LeftStenk(); break;
                case 'R': wall = s->RightStenk(); break;
                case 'T': wall = s->TopStenk(); break;
                case 'B': wall = s->BottomStenk(); break;
                case 'F': wall = s->FrontStenk(); break;
                case 'Z': wall = s->BackStenk(); break;
                default: throw std::invalid_argument("unknown wall in " + word.toStdString());
                }
                qsizetype end = ++i;
                while (end < word.size() && (word[end].isDigit() || word[end] == u'.')) ++end;
                wall->SetAct(true);
                wall->Material()->RazmerID()->SetTolst(end > i ? ParseLength(word.mid(i, end - i)) : Fixed(18));
                i = end;
            }
        }
        grid.RecalcSectRazm(s->Index());
    }
}

// `count` sections side by side, 600 wide, 2400 high and 600 deep, each with its four walls as
// the editor makes them, and the bottom-right section set as the editor's drawing sets it (and
// a load finds it).
inline void AddSectionsInRow(TArrSect_ListCollection& grid, int count) {
    for (int i = 0; i < count; ++i) {
        TSect_CollectionItem* s = grid.AddSect();
        s->Top()->SetX(600 * i);
        s->Bottom()->SetX(600 * (i + 1));
        s->Bottom()->SetY(2400);
        s->Bottom()->SetH(600);
        for (TStenk* w : {s->LeftStenk(), s->RightStenk(), s->TopStenk(), s->BottomStenk()}) w->Defaults();
    }
    grid.SetLeftRightSectN(grid.CornerSect(2));
}

// A door group "x1 y1 x2 y2 sliding|hinged" and the widths of its doors (front line).
inline TGrupDoors_CollectionItem* AddDoors(TModelDedar_ListCollection& model, const char* row) {
    const QStringList words = QString::fromUtf8(row).split(u' ', Qt::SkipEmptyParts);
    TGrupDoors_CollectionItem* g = model.ItemDedar()->Doors()->Add();
    g->Top()->SetX(ParseLength(words.value(0)));
    g->Top()->SetY(ParseLength(words.value(1)));
    g->Bottom()->SetX(ParseLength(words.value(2)));
    g->Bottom()->SetY(ParseLength(words.value(3)));
    g->SetTypeDoor(words.value(4) == u"hinged" ? TGrupDoors_CollectionItem::PetliDoor
                                               : TGrupDoors_CollectionItem::RazdvigDoor);
    for (const QString& width : words.mid(5)) {
        TDoors_CollectionItem* d = g->Doors()->Add();
        d->SetWidth(ParseLength(width));
        d->SetHeight(g->Bottom()->Y() - g->Top()->Y());
    }
    return g;
}
