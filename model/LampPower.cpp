// Lamps and their power supplies: a line for every lamp of the cabinet, then the supplies
// that feed all lamps together, chosen from the catalogue's ratings so that as few as
// possible are needed and, among as few, the smallest.
#include "model/ModelDedar.h"

#include "model/FirmDedarSets.h"
#include "model/RefData.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

constexpr int kLamp = 14;
constexpr int kPowerSupply = 15;

// The supplies' ratings, largest first; equal ratings keep the catalogue's order.
std::vector<Fixed> Ratings() {
    std::vector<Fixed> ratings;
    if (RefData* ref = CurrentRefData())
        for (const RefSize& s : ref->SizesOfType(kPowerSupply)) ratings.push_back(s.power.value_or(Fixed()));
    std::stable_sort(ratings.begin(), ratings.end(), std::greater<>());
    return ratings;
}

// How many supplies of the rating feed the load: the load over the rating, rounded up.
int64_t SuppliesFor(Fixed load, Fixed rating) { return (load.raw() + rating.raw() - 1) / rating.raw(); }

// The rating that feeds the load with the fewest supplies, the smallest of those; none when
// no rating is above 0.
std::optional<Fixed> ChooseSupply(const std::vector<Fixed>& ratings, Fixed load) {
    std::optional<Fixed> chosen;
    int64_t fewest = 0;
    for (auto it = ratings.rbegin(); it != ratings.rend(); ++it) {
        if (*it <= Fixed()) continue;
        const int64_t n = SuppliesFor(load, *it);
        if (!chosen || n < fewest) {
            chosen = *it;
            fewest = n;
        }
    }
    return chosen;
}

}  // namespace

void TModelDedar_ListCollection::CalcLampPower() {
    const TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
    TArrSect_ListCollection* grid = ItemDedar()->Sect();
    Fixed load;
    for (int i = 0; i < grid->Count(); ++i) {
        TComplexElem_ListCollection* elems = grid->Sect(i)->Elems();
        for (int j = 0; j < elems->Count(); ++j) {
            const TElemCollectionItement_Collection* main = elems->Elem(j)->M();
            if (main->Count() == 0) continue;
            const TElemCollectionItem* lamp = main->Elem(0);
            if (lamp->IDElem()->ID() != kLamp) continue;
            InsCompl({.TypeElemID = kLamp, .RazmID = lamp->IDRazm()->ID(), .KodKolor = lamp->Color()->C()->KodKolor(),
                      .Kol = 1, .Power = lamp->Power(), .NSect = i, .NElem = j, .EdIzm = firm.eiShtuk});
            load += lamp->Power();
        }
    }
    if (load <= Fixed()) return;
    const std::vector<Fixed> ratings = Ratings();
    while (load > Fixed()) {
        const std::optional<Fixed> supply = ChooseSupply(ratings, load);
        if (!supply) break;
        load -= *supply;
        InsCompl({.TypeElemID = kPowerSupply, .Kol = 1, .Power = *supply, .EdIzm = firm.eiShtuk});
    }
}
