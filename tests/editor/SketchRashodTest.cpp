// The consumption rows (RASHOD) a sketch's save writes: one per parts-list line of a catalogue
// element type, summing by type to the parts list; the next save replaces them, and a save
// that is declined or refused leaves them as they were.
#include "EditorFixture.h"

#include "editor/SketchCalc.h"
#include "editor/SketchRashod.h"

#include <map>

namespace {

struct Sums {
    int rows = 0;
    Fixed kol;
    Fixed cena;
    friend bool operator==(const Sums&, const Sums&) = default;
};
using ByType = std::map<int, Sums>;

void PrintTo(const ByType& sums, std::ostream* os) {
    for (const auto& [type, s] : sums)
        *os << type << ": " << s.rows << " rows, " << s.kol.toString(u'.').toStdString() << ", "
            << s.cena.toString(u'.').toStdString() << "; ";
}

class SketchRashod : public EditorTest {
protected:
    // The sketch's rows by element type, read through a connection of its own.
    ByType Stored(int docN) {
        auto other = demo.open(QStringLiteral("dedar.fdb"));
        SqlQuery q(other.get());
        q.SetSQL(QStringLiteral("select TYPEELEMID, count(*), sum(KOL), sum(CENA) from RASHOD where DOCN=:N "
                                "group by TYPEELEMID"));
        q.ParamByName(QStringLiteral("N")).value = docN;
        ByType sums;
        for (q.Open(); !q.Eof(); q.Next())
            sums[q.FieldAt(0).AsInteger()] = {q.FieldAt(1).AsInteger(), q.FieldAt(2).AsFixed(),
                                              Fixed::fromDouble(q.FieldAt(3).AsFloat())};
        q.Close();
        other->close();
        return sums;
    }
    // The parts list's lines of catalogue types the same way: norms and amounts to the cent.
    static ByType Parts(TModelDedar_ListCollection& model) {
        ByType sums;
        const TArrComplect_ListCollection* lines = model.ItemDedar()->Compl();
        for (int i = 0; i < lines->Count(); ++i) {
            const TComplect_CollectionItem* c = lines->GetItem(i);
            if (!dmDedar().HasElemType(c->TypeComplect())) continue;
            Sums& s = sums[c->TypeComplect()];
            ++s.rows;
            s.kol += c->KolNorm();
            s.cena += RoundMoney(c->CenaSum());
        }
        return sums;
    }
    // The large demo sketch recalculated and saved.
    TfmDrawDedar* SavedLarge() {
        TfmDrawDedar* w = OpenLarge();
        w->Calc().Recalculate();
        w->SaveExecute();
        return w;
    }
};

TEST_F(SketchRashod, SavingTheSketchWritesItsPartsListByElementType) {
    Firm_Dedar_Sets().TolstDVPRash = 3;  // the back panels are 4 thick
    TfmDrawDedar* w = SavedLarge();
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(u'\n').toStdString();
    const ByType parts = Parts(w->Model());
    ASSERT_GT(parts.size(), 5u);
    EXPECT_EQ(Stored(kLargeDocN), parts);

    SqlQuery q(main.get());
    q.SetSQL(QStringLiteral("select RASHID, SYSTID, TYPEELEMID, EDIZM, TOLST, RAZMER from RASHOD where DOCN=:N order by RASHID"));
    q.ParamByName(QStringLiteral("N")).value = kLargeDocN;
    int expectedId = 0, fibreboard = 0, pieces = 0;
    for (q.Open(); !q.Eof(); q.Next()) {
        EXPECT_EQ(q.FieldByName("RASHID").AsInteger(), expectedId += kRashodIdStep);
        EXPECT_EQ(q.FieldByName("SYSTID").Value(), w->Row().itZakaz.FieldByName("SYSTID").Value());
        const QString unit = q.FieldByName("EDIZM").AsString();
        const QString razmer = q.FieldByName("RAZMER").AsString();
        // Boards sum into one row per colour and thickness; pieces keep their sizes apart.
        if (TComplect_CollectionItem::IsMeasuredUnit(unit)) {
            EXPECT_TRUE(razmer.isEmpty()) << razmer.toStdString();
        }
        pieces += unit == QStringLiteral("шт") && !razmer.isEmpty();
        if (q.FieldByName("TYPEELEMID").AsInteger() == kFibreboardType) {
            EXPECT_EQ(q.FieldByName("TOLST").AsFixed(), Fixed(3));
            ++fibreboard;
        }
    }
    EXPECT_GT(fibreboard, 0);
    EXPECT_GT(pieces, 0);
}

TEST_F(SketchRashod, TheNextSaveAfterAPriceChangeReplacesTheRows) {
    TfmDrawDedar* w = SavedLarge();
    const ByType first = Stored(kLargeDocN);
    Exec(QStringLiteral("update COLORELEM set CENA = CENA * 2"));  // another workstation
    w->Calc().Recalculate();
    w->SaveExecute();
    const ByType second = Stored(kLargeDocN);
    EXPECT_EQ(second, Parts(w->Model()));
    ASSERT_EQ(second.size(), first.size());
    for (const auto& [type, s] : second) {
        EXPECT_EQ(s.rows, first.at(type).rows) << type;
        EXPECT_EQ(s.kol, first.at(type).kol) << type;
    }
    EXPECT_NE(second, first);
}

TEST_F(SketchRashod, ASaveThatIsDeclinedOrRefusedLeavesTheRowsAsTheyWere) {
    TfmDrawDedar* w = SavedLarge();
    const ByType saved = Stored(kLargeDocN);
    Exec(QStringLiteral("update COLORELEM set CENA = CENA * 2"));
    w->Calc().Recalculate();
    ASSERT_NE(Parts(w->Model()), saved);

    // Another workstation saved the sketch meanwhile, and the user keeps its save.
    Exec(QStringLiteral("update ZAKAZ set MODELSHKAF = (select MODELSHKAF from ZAKAZ where DOCN=?) where DOCN=?"),
         {kSmallDocN, kLargeDocN});
    dialogs->answers = {false};
    w->SaveExecute();
    ASSERT_EQ(dialogs->questions.size(), 1);
    EXPECT_EQ(Stored(kLargeDocN), saved);

    // The database refuses the sketch row: its consumption is not written either.
    Exec(QStringLiteral("create exception E_NO_SAVE 'Эскизы сейчас не сохраняются'"));
    Exec(QStringLiteral("grant usage on exception E_NO_SAVE to public"));
    Exec(QStringLiteral("create trigger ZAKAZ_NO_SAVE for ZAKAZ before update as begin exception E_NO_SAVE; end"));
    dialogs->answers = {true};
    w->SaveExecute();
    EXPECT_EQ(Stored(kLargeDocN), saved);
}

TEST_F(SketchRashod, LinesOfTheEditorsOwnTypesHaveNoRows) {
    TModelDedar_ListCollection model;
    TArrComplect_ListCollection* lines = model.ItemDedar()->Compl();
    for (int type : {2, 63, 117}) {  // the demo catalogue has no type 63
        TComplect_CollectionItem* c = lines->Add();
        c->SetTypeComplect(type);
        c->SetKol(Fixed(1));
    }
    std::vector<int> types;
    for (const TRashodRow& r : RashodRows(model, dmDedar(), 0)) types.push_back(r.typeElemId);
    EXPECT_EQ(types, (std::vector<int>{2, 117}));
}

}  // namespace
