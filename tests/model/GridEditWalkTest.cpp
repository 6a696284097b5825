// A fixed-seed walk of random editor edits over one cabinet, each followed by what the editor
// does after an edit (joins, the bottom-right section). After every step the grid must still
// tile the cabinet, keep its stored sizes current, join equal walls both ways, find back
// panels that neither overlap nor cover an open section, compute every depth without a loop
// message, and store and load back to the same text.
#include "model/ModelDedar.h"
#include "model/StoredSketch.h"
#include "tests/fixtures/RecordingDialogs.h"

#include "GridBuilder.h"
#include "ModelTestSupport.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

const Fixed kMinSize(100);  // the editor keeps sections at least this large

// xorshift32: the same walk on every platform.
class Random {
public:
    explicit Random(uint32_t seed) : state_(seed) {}
    int below(int n) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return n <= 0 ? 0 : int(state_ % uint32_t(n));
    }
    bool chance(int percent) { return below(100) < percent; }

private:
    uint32_t state_;
};

struct Rect {
    Fixed x1, y1, x2, y2;
    bool overlaps(const Rect& o) const { return x1 < o.x2 && o.x1 < x2 && y1 < o.y2 && o.y1 < y2; }
    bool holds(const Rect& o) const { return x1 <= o.x1 && o.x2 <= x2 && y1 <= o.y1 && o.y2 <= y2; }
    __int128 area() const { return __int128((x2 - x1).raw()) * (y2 - y1).raw(); }
};

Rect BoxOf(const TSect_CollectionItem* s) { return {s->Top()->X(), s->Top()->Y(), s->Bottom()->X(), s->Bottom()->Y()}; }

// Random edits as the editor's commands make them: within the limits its dialogs and checks
// allow. Each returns a description of what it did, or an empty string when it found nothing
// to do.
class EditWalk {
public:
    EditWalk(TModelDedar_ListCollection& model, RecordingDialogs& dialogs, uint32_t seed)
        : grid_(*model.ItemDedar()->Sect()), dialogs_(dialogs), rnd_(seed) {}

    std::string step() {
        switch (rnd_.below(12)) {
        case 0: return split(true);
        case 1: return split(false);
        case 2: return lineMove(true);
        case 3: return lineMove(false);
        case 4: return rangeEdit();
        case 5: return merge();
        case 6: return sosedRazm();
        case 7:
        case 8: return switchWall();
        case 9: return invertCorner();
        case 10: return backWall();
        default: return addElement();
        }
    }

    // What the editor does after every edit (the grid edits and the wall switches keep the
    // sizes themselves).
    void followUp() {
        grid_.JoinStenks();
        grid_.SetLeftRightSectN(grid_.CornerSect(2));
    }

private:
    int anySect() { return rnd_.below(grid_.Count()); }
    Fixed outer(int n, bool height) const {
        const Rect r = BoxOf(grid_.Sect(n));
        return height ? r.y2 - r.y1 : r.x2 - r.x1;
    }
    // A whole number of millimetres in [lo, hi]; nullopt when the range is empty.
    std::optional<int> between(Fixed lo, Fixed hi) {
        const int a = int(lo.trunc()) + (lo > Fixed(lo.trunc()) ? 1 : 0), b = int(hi.trunc());
        if (b < a) return std::nullopt;
        return a + rnd_.below(b - a + 1);
    }
    static std::string num(int n) { return std::to_string(n); }

    std::string split(bool horizontal) {
        const int n = anySect();
        const std::optional<int> d = between(kMinSize, outer(n, horizontal) - kMinSize);
        if (!d) return {};
        horizontal ? grid_.HorSplit(n, *d) : grid_.VertSplit(n, *d);
        return (horizontal ? "HorSplit " : "VertSplit ") + num(n) + ' ' + num(*d);
    }

    // Moves an inner line of section edges as far as the sections on both sides allow.
    std::string lineMove(bool horizontal) {
        const int n = anySect();
        const Rect r = BoxOf(grid_.Sect(n));
        const TMyPoint p{r.x2, r.y2, {}};
        const Fixed before = horizontal ? grid_.MinSectHeightToY(p) : grid_.MinSectWidthToX(p);
        const Fixed after = horizontal ? grid_.MinSectHeightAtY(p) : grid_.MinSectWidthAtX(p);
        if (after == TArrSect_ListCollection::kNoSize) return {};  // the cabinet's edge
        const std::optional<int> d = between(kMinSize - before, after - kMinSize);
        if (!d || *d == 0) return {};
        horizontal ? grid_.HorLineMove(p, *d) : grid_.VertLineMove(p, *d);
        return (horizontal ? "HorLineMove " : "VertLineMove ") + num(n) + ' ' + num(*d);
    }

    std::string rangeEdit() {
        const int n = anySect();
        const SectSide side = SectSide(rnd_.below(4));
        const bool heights = side == SectSide::Top || side == SectSide::Bottom;
        // From n along the line of that side, a few sections on.
        int m = n;
        Fixed smallest = outer(n, heights);
        for (int k = rnd_.below(3); k > 0; --k) {
            const int next = grid_.NextOnLine(m, side, 2);
            if (next == -1) break;
            m = next;
            smallest = std::min(smallest, outer(m, heights));
        }
        const std::optional<int> d = between(kMinSize, smallest - kMinSize);
        if (!d) return {};
        switch (side) {
        case SectSide::Bottom: grid_.SetHeightRangeBottom(n, m, *d); break;
        case SectSide::Top: grid_.SetHeightRangeTop(n, m, *d); break;
        case SectSide::Left: grid_.SetWidthRangeLeft(n, m, *d); break;
        case SectSide::Right: grid_.SetWidthRangeRight(n, m, *d); break;
        }
        return "Range " + num(int(side)) + ' ' + num(n) + ' ' + num(m) + ' ' + num(*d);
    }

    // Two sections with a full common edge.
    std::optional<std::pair<int, int>> neighbours() {
        const int a = anySect();
        std::vector<int> found;
        for (int b = 0; b < grid_.Count(); ++b)
            if (b != a && grid_.SectSosed(a, b) != -1) found.push_back(b);
        if (found.empty()) return std::nullopt;
        return std::pair{a, found[size_t(rnd_.below(int(found.size())))]};
    }

    std::string merge() {
        const auto ab = neighbours();
        if (!ab || grid_.Count() < 2) return {};
        grid_.MergeSect(ab->first, ab->second);
        return "MergeSect " + num(ab->first) + ' ' + num(ab->second);
    }

    std::string sosedRazm() {
        const auto ab = neighbours();
        if (!ab) return {};
        const auto [a, b] = *ab;
        const bool heights = grid_.SectSosed(a, b) % 2 == 1;
        const Fixed inner = heights ? grid_.SectInnerHeight(a) + grid_.SectInnerHeight(b)
                                    : grid_.SectInnerWidth(a) + grid_.SectInnerWidth(b);
        // The walls must keep a section of the smallest size on each side.
        const Fixed walls = heights ? grid_.HorStenksTolst(a) + grid_.HorStenksTolst(b)
                                    : grid_.VertStenksTolst(a) + grid_.VertStenksTolst(b);
        const std::optional<int> size = between(kMinSize, inner - kMinSize - walls);
        if (!size) return {};
        dialogs_.numbers = {Fixed(*size)};
        grid_.SetSosedRazm(a, b);
        return "SetSosedRazm " + num(a) + ' ' + num(b) + ' ' + num(*size);
    }

    // A click in an edge band: one wall, or a whole column or row.
    std::string switchWall() {
        const int n = anySect();
        const Rect r = BoxOf(grid_.Sect(n));
        const Fixed mx = r.x1 + Fixed((r.x2 - r.x1).trunc() / 2), my = r.y1 + Fixed((r.y2 - r.y1).trunc() / 2);
        const TMyPoint bands[] = {{mx, r.y1 + 1, {}}, {r.x2 - 1, my, {}}, {mx, r.y2 - 1, {}}, {r.x1 + 1, my, {}}};
        const int side = rnd_.below(4);
        const bool full = rnd_.chance(40);
        full ? grid_.SetFullStenkXY(n, bands[side]) : grid_.SwitchStenkXY(n, bands[side]);
        return std::string(full ? "SetFullStenkXY " : "SwitchStenkXY ") + num(n) + ' ' + num(side);
    }

    std::string invertCorner() {
        const int n = anySect();
        const Rect r = BoxOf(grid_.Sect(n));
        const TMyPoint corners[] = {{r.x1 + 1, r.y1 + 1, {}}, {r.x2 - 1, r.y1 + 1, {}}, {r.x2 - 1, r.y2 - 1, {}},
                                    {r.x1 + 1, r.y2 - 1, {}}};
        const int corner = rnd_.below(4);
        grid_.SetTypeConnInvXY(n, corners[corner]);
        return "SetTypeConnInvXY " + num(n) + ' ' + num(corner);
    }

    std::string backWall() {
        const int n = anySect();
        grid_.SwitchZadnStenk(n);
        return "SwitchZadnStenk " + num(n);
    }

    // Drawers, baskets and rails, some aligned, so that placement has something to do.
    std::string addElement() {
        static const int kTypes[] = {3, 8, 5, 12, 9};
        const int n = anySect();
        const int type = kTypes[rnd_.below(5)];
        TElemCollectionItem* el = grid_.Sect(n)->Elems()->Elem(grid_.AddElem(n, type))->M()->El();
        el->SetHeight(50 + rnd_.below(4) * 50);
        el->SetAlign(TElemCollectionItem::TAlignElem(rnd_.below(3)));
        grid_.RecalcElemsSect(n);
        return "AddElem " + num(n) + ' ' + num(type);
    }

    TArrSect_ListCollection& grid_;
    RecordingDialogs& dialogs_;
    Random rnd_;
};

class GridEditWalk : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
        firm.LoopBreak = 1000;
        firm.TolDSP = 18;
        firm.TolstDVP = 4;
        firm.TolstActivacStenk = 50;
        firm.ZapasDorrPetliGlub = 20;
    }
    TArrSect_ListCollection& grid() { return *model.ItemDedar()->Sect(); }

    // The sections tile the cabinet's box: no overlaps, no holes, no empty section.
    void expectTiling(const std::string& where) {
        Rect box = BoxOf(grid().Sect(0));
        __int128 area = 0;
        for (int i = 0; i < grid().Count(); ++i) {
            const Rect r = BoxOf(grid().Sect(i));
            ASSERT_TRUE(r.x1 < r.x2 && r.y1 < r.y2) << where << ": section " << i << " is empty";
            box = {std::min(box.x1, r.x1), std::min(box.y1, r.y1), std::max(box.x2, r.x2), std::max(box.y2, r.y2)};
            area += r.area();
            for (int j = 0; j < i; ++j)
                ASSERT_FALSE(r.overlaps(BoxOf(grid().Sect(j)))) << where << ": sections " << j << " and " << i;
        }
        ASSERT_TRUE(area == box.area()) << where << ": a hole";
    }

    void expectSizesCurrent(const std::string& where) {
        for (int i = 0; i < grid().Count(); ++i) {
            const TSect_CollectionItem* s = grid().Sect(i);
            const Rect r = BoxOf(s);
            EXPECT_TRUE(s->Width() == r.x2 - r.x1 - grid().VertStenksTolst(i)
                        && s->Height() == r.y2 - r.y1 - grid().HorStenksTolst(i))
                << where << ": stale sizes of section " << i;
        }
    }

    // Every active wall end that meets an equally thick wall of the same side is joined to
    // it, and that wall to it; an end that meets none is closed.
    void expectJoins(const std::string& where) {
        for (int i = 0; i < grid().Count(); ++i) {
            for (SectSide side : {SectSide::Top, SectSide::Bottom, SectSide::Left, SectSide::Right}) {
                const TStenk* wall = grid().Wall(i, side);
                if (!wall->Act()) continue;
                for (int end : {1, 2}) {
                    const int j = grid().SectByWallEnd(side, 3 - end, grid().WallEnd(i, side, end));
                    const bool open = end == 1 ? wall->OpenTop() : wall->OpenBottom();
                    if (j == -1) {
                        EXPECT_FALSE(open) << where << ": section " << i << " side " << int(side) << " end " << end;
                    } else if (grid().WallTolst(j, side) == wall->Tolst()) {
                        const TStenk* other = grid().Wall(j, side);
                        EXPECT_TRUE(open && (end == 1 ? other->OpenBottom() : other->OpenTop()))
                            << where << ": sections " << i << " and " << j << " side " << int(side);
                    }
                }
            }
        }
    }

    // The panels the back-wall calculation finds: each covers whole sections with a back
    // wall, and every such section lies in exactly one panel.
    void expectBackPanels(const std::string& where) {
        grid().ResetStenkFlags();
        std::vector<Rect> panels;
        for (int h; (h = grid().FirstZadnStenkSect()) != -1 && panels.size() <= size_t(grid().Count());) {
            const int r = grid().SectZadnStenkWidth(h);
            const int d = grid().SectZadnStenkHeight(h, r);
            grid().MarkZadnStenkRange(h, r, d);
            panels.push_back({grid().Sect(h)->Top()->X(), grid().Sect(h)->Top()->Y(), grid().Sect(r)->Bottom()->X(),
                              grid().Sect(d)->Bottom()->Y()});
        }
        for (size_t p = 0; p < panels.size(); ++p) {
            __int128 covered = 0;
            for (int i = 0; i < grid().Count(); ++i) {
                const Rect s = BoxOf(grid().Sect(i));
                if (!panels[p].overlaps(s)) continue;
                EXPECT_TRUE(panels[p].holds(s) && grid().Sect(i)->BackStenk()->Act())
                    << where << ": panel " << p << " over section " << i;
                covered += s.area();
            }
            EXPECT_TRUE(covered == panels[p].area()) << where << ": panel " << p << " over a hole";
            for (size_t q = 0; q < p; ++q)
                EXPECT_FALSE(panels[p].overlaps(panels[q])) << where << ": panels " << q << " and " << p;
        }
        grid().ResetStenkFlags();
    }

    void expectDepthsWithoutLoops(const std::string& where) {
        ScopedRecordingDialogs rec;
        for (int i = 0; i < grid().Count(); ++i) {
            if (grid().Sect(i)->BottomStenk()->Act()) model.CalcGlubPolkBottom(i);
            if (grid().Sect(i)->TopStenk()->Act()) model.CalcGlubPolkTop(i);
            if (grid().Sect(i)->LeftStenk()->Act()) model.CalcGlubStoikLeft(i);
            if (grid().Sect(i)->RightStenk()->Act()) model.CalcGlubStoikRight(i);
        }
        EXPECT_TRUE(rec->errors.isEmpty()) << where << ": " << rec->errors.join(u'\n').toStdString();
    }

    void expectRoundTrip(const std::string& where) {
        const QByteArray text = model.GetXMLText();
        TModelDedar_ListCollection copy;
        LoadSketch(copy, QString(), text);
        EXPECT_EQ(copy.GetXMLText(), text) << where;
    }

    TModelDedar_ListCollection model;
    ScopedRecordingDialogs dialogs;
};

}  // namespace

TEST_F(GridEditWalk, TwoHundredRandomEditsKeepTheGridSound) {
    // A closed carcass, as a new sketch starts.
    BuildGrid(grid(), {"0 0 2400 2400 LRTB h600"});
    grid().DefTopSectConn(0);
    EditWalk walk(model, *dialogs, 20240601);
    walk.followUp();
    std::string history;
    for (int step = 0, done = 0; done < 200 && step < 2000; ++step) {
        const std::string edit = walk.step();
        if (edit.empty()) continue;
        ++done;
        walk.followUp();
        history += edit + '\n';
        const std::string where = "after\n" + history;
        expectTiling(where);
        if (HasFatalFailure()) return;
        expectSizesCurrent(where);
        expectJoins(where);
        expectBackPanels(where);
        expectDepthsWithoutLoops(where);
        if (done % 25 == 0) expectRoundTrip(where);  // the costly check, on every 25th step
        if (HasFailure()) return;
    }
    expectRoundTrip("at the end");
    // Only the corner inversions the editor offers where no post ends were refused.
    for (const QString& e : dialogs->errors)
        EXPECT_TRUE(e.startsWith(QStringLiteral("Не возможно изменить тип соединения!"))) << e.toStdString();
}
