// The lookups of the reference data over catalogue tables held in memory: the same code
// answers the program's module once it has read the catalogue.
#include "model/RefData.h"

#include "ModelTestSupport.h"
#include "model/RefObjects.h"
#include "tests/fixtures/RecordingDialogs.h"

namespace {

// The parse result is dereferenced unchecked, so the text must be a valid number.
Fixed F(const char16_t* text) { return *Fixed::parse(text); }

// An argument left out stays empty, which plays the part of NULL and differs from 0: a record
// without a width fails a width condition, while a width of 0 is compared as a number.
RefSize Size(int recId, int typeId, std::optional<Fixed> x = {}, std::optional<Fixed> x2 = {},
             std::optional<Fixed> h = {}, std::optional<QString> code = {}) {
    RefSize s;
    s.recId = recId;
    s.typeId = typeId;
    s.x = x;
    s.x2 = x2;
    s.h = h;
    s.code = std::move(code);
    return s;
}

RefColorPrice Price(int recId, const QString& color, double cena) { return {recId, color, cena}; }

// A small catalogue: chipboard (type 2) in two thicknesses, shelves (type 9) by width
// range, a type without sizes (5) and power supplies (15).
class RefDataTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        Firm_Dedar_Sets().NonColor = QStringLiteral("НЕТ");
        ref.types.Add({2, QStringLiteral("ДСП"), QStringLiteral("кв.м")});
        ref.types.Add({15, QStringLiteral("Блок питания"), QStringLiteral("шт")});
        ref.sizes.Add(Size(201, 2, 0, 3000, 16, QStringLiteral("ДСП 16")));
        ref.sizes.Add(Size(202, 2, 0, 3000, 18, QStringLiteral("ДСП 18")));
        // The records are not in the order of their widths (700, 500, 400), so a search that
        // returns the first record, 901, can be told from one that sorts by width and returns 903.
        ref.sizes.Add(Size(901, 9, 700, 900, 300));
        ref.sizes.Add(Size(902, 9, 500, 700, 300));
        ref.sizes.Add(Size(903, 9, 400, 800, 300));
        ref.sizes.Add(Size(904, 9, {}, {}, 300));  // no width range: matches no width condition
        ref.prices.Add(Price(201, "W980", 12.5));
        ref.prices.Add(Price(201, "НЕТ", 10));
        ref.prices.Add(Price(202, "D381", 14));
        ref.colors.Add({"ALU", QStringLiteral("Алюминий"), 2, false});
        ref.colors.Add({"B001", QStringLiteral("Бук"), 1, true});
        ref.colors.Add({"D381", QStringLiteral("Дуб"), 1, false});
        ref.colors.Add({"W980", QStringLiteral("Белый"), 1, false});
        ref.colors.Add({QStringLiteral("Золото"), QStringLiteral("Золото"), 3, false});
    }

    ScopedRecordingDialogs dialogs;
    // Not installed as the current reference data: the tests call it directly, and the last one
    // starts with none installed.
    MemoryRefData ref;
};

SizeCondition Cond(RazmColumn column, const char* op, Fixed number) { return {column, op, number, {}}; }
SizeCondition TextCond(RazmColumn column, const char* op, const QString& text) { return {column, op, {}, text}; }

// FindSize keeps the type's records that meet every condition, orders them by the compared column
// and returns the first id; with no condition the catalogue order decides. Width 600 fits both 902
// (500 to 700) and 903 (400 to 800), and 903 wins by its lower XRAZM. Ordering by XRAZM2 would
// have picked 902.
TEST_F(RefDataTest, FindSizeByTheConditionsTheScriptSet) {
    using C = RazmColumn;
    struct Case {
        const char* what;
        int type;
        std::vector<SizeCondition> conditions;
        std::optional<int> expected;
    } cases[] = {
        {"no condition: the type's first record", 9, {}, 901},
        {"a type without records", 5, {}, std::nullopt},
        {"record id that exists", 2, {Cond(C::RecID, "=", 202)}, 202},
        {"record id of another type", 2, {Cond(C::RecID, "=", 901)}, std::nullopt},
        {"width range: the smallest XRAZM wins", 9, {Cond(C::XRazm, "<=", 600), Cond(C::XRazm2, ">=", 600)}, 903},
        {"width range holding only one record", 9, {Cond(C::XRazm, "<=", 850), Cond(C::XRazm2, ">=", 850)}, 901},
        {"width outside every range", 9, {Cond(C::XRazm, "<=", 1000), Cond(C::XRazm2, ">=", 1000)}, std::nullopt},
        {"NULL matches no condition, not even <> (it would sort first)", 9, {Cond(C::XRazm, "<>", 400)}, 902},
        {"thickness", 2, {Cond(C::HRazm, "=", 18)}, 202},
        {"operator with blanks around it", 2, {Cond(C::HRazm, " >= ", 17)}, 202},
        {"the server's not-less operator", 2, {Cond(C::HRazm, "!<", 17)}, 202},
        {"code compared without trailing blanks", 2, {TextCond(C::Code, "=", QStringLiteral("ДСП 18  "))}, 202},
        {"code is case-sensitive", 2, {TextCond(C::Code, "=", QStringLiteral("дсп 18"))}, std::nullopt},
        {"several match: ascending by the compared column", 2, {Cond(C::HRazm, ">", 0)}, 201},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ref.FindSize(c.type, c.conditions), c.expected) << c.what;
}

TEST_F(RefDataTest, FindSizeRefusesWhatIsNotAComparisonOperator) {
    for (const char* op : {"=<", "LIKE", "= 1 or 1", "", ";"}) {
        const SizeCondition bad[] = {Cond(RazmColumn::XRazm, op, 600)};
        try {
            // Type 5 has no records, so the operator must be checked before the search; otherwise
            // this call would return "no match" without an exception.
            ref.FindSize(5, bad);  // refused also for a type without records
            ADD_FAILURE() << op;
        } catch (const RefDataError& e) {
            EXPECT_EQ(e.className(), "EDatabaseError");
            EXPECT_TRUE(e.message().contains("XRAZM")) << e.message().toStdString();
        }
    }
}

TEST_F(RefDataTest, DepthUpToCountsTheRecordsNotDeeper) {
    // The conditional gives depths 350, 450 and 560 in turn. A limit of 500 admits the first two:
    // count 2, deepest 450.
    for (int recId : {301, 302, 303}) ref.sizes.Add(Size(recId, 3, 0, 0, recId == 301 ? 350 : recId == 302 ? 450 : 560));
    ref.sizes.Add(Size(304, 3));  // no depth: never counted
    DepthCount d = ref.DepthUpTo(3, 500);
    EXPECT_EQ(d.recCount, 2);
    EXPECT_EQ(d.maxH, Fixed(450));
    d = ref.DepthUpTo(3, 300);
    EXPECT_EQ(d.recCount, 0);
    EXPECT_EQ(d.maxH, Fixed(0));
    // The largest signed 32-bit value works as "no limit". It must not overflow on its way to the
    // comparison, or the record of 560 could be missed.
    EXPECT_EQ(ref.DepthUpTo(3, 2147483647).maxH, Fixed(560));
    EXPECT_EQ(ref.DepthUpTo(77, 500).recCount, 0);
}

TEST_F(RefDataTest, CataloguePrices) {
    EXPECT_EQ(ref.GetPrihCena(2, 201, "W980"), 12.5);
    EXPECT_EQ(ref.GetPrihCena(2, 201, ""), 10);        // the firm's no-colour code
    EXPECT_EQ(ref.GetPrihCena(2, 201, "W980 "), 12.5);  // trailing blanks do not count
    EXPECT_EQ(ref.GetPrihCena(2, 201, "w980"), 0);      // but case does
    EXPECT_EQ(ref.GetPrihCena(2, 202, "W980"), 0);      // no price in that colour
    EXPECT_EQ(ref.GetPrihCena(9, 201, "W980"), 0);      // the record is of another type
    EXPECT_EQ(ref.GetPrihCena(2, -1, "W980"), 0);
    // A price missing from the catalogue is an ordinary 0; the error box is kept for a failed
    // read, as the next test shows.
    EXPECT_TRUE(dialogs->errors.isEmpty());
}

// A catalogue that cannot be read: the price query's error box, and a price of 0.
TEST_F(RefDataTest, APriceThatCannotBeReadIsReportedAndZero) {
    class Unreadable final : public MemoryRefData {
    protected:
        // The price lookup reaches the size table through this method, so throwing here makes the
        // read fail. GetPrihCena handles the error itself: the caller sees a box and a 0, not an
        // exception.
        const RefSizes& Sizes() override { throw RefDataError("EDatabaseError", "connection lost"); }
    } broken;
    EXPECT_EQ(broken.GetPrihCena(2, 201, "W980"), 0);
    EXPECT_EQ(dialogs->errors, QStringList({"EDatabaseError: connection lost. (При выборке цены)"}));
}

TEST_F(RefDataTest, ColourTypes) {
    EXPECT_EQ(ref.GetColorType("ALU"), 2);
    // Colour types are found without regard to case, unlike prices, where "w980" misses "W980".
    // The answer -1 means no usable colour.
    EXPECT_EQ(ref.GetColorType("alu"), 2);
    EXPECT_EQ(ref.GetColorType(QStringLiteral("ЗОЛОТО")), 3);  // Cyrillic without regard to case
    EXPECT_EQ(ref.GetColorType(""), -1);
    EXPECT_EQ(ref.GetColorType("B001"), -1);  // obsolete
    EXPECT_EQ(ref.GetColorType("X"), -1);
}

TEST_F(RefDataTest, ElementTypeNamesAndTheUnknownTypeMessage) {
    TInfoElem info = ref.GetNameTypeElem(2);
    EXPECT_EQ(info.ID, 2);
    EXPECT_EQ(info.Name, QStringLiteral("ДСП"));
    EXPECT_EQ(info.EdIzm, QStringLiteral("кв.м"));
    EXPECT_EQ(ref.GetNameTypeElemFromID_Str(15), QStringLiteral("Блок питания"));

    info = ref.GetNameTypeElem(99);
    EXPECT_EQ(info.ID, 0);
    EXPECT_TRUE(info.Name.isEmpty() && info.EdIzm.isEmpty());
    ref.GetNameTypeElem(99);  // asked again in a row: no second message
    ref.GetNameTypeElem(2);
    // The known type asked in between ends the run of repeats, so 99 is reported again: three
    // requests for it give two messages.
    ref.GetNameTypeElem(99);
    EXPECT_EQ(dialogs->errors, QStringList({"Не известный тип элемента", "Не известный тип элемента"}));
}

TEST_F(RefDataTest, CheckRazmKeepsARecordOfTheTypeAndReplacesAnyOther) {
    TRazm_Type razm;
    razm.SetID(202);
    // Differs from the catalogue's "ДСП 18", so its survival shows that a matching record is left
    // as it was, not refilled.
    razm.SetCaption("mine");
    ref.CheckRazm(2, razm);
    EXPECT_EQ(razm.ID(), 202);
    EXPECT_EQ(razm.Caption(), "mine");

    razm.SetID(901);  // a record of another type
    razm.SetRazmer(600);
    // Record 901 belongs to type 9, so the first record of type 2 replaces it: id 201, caption
    // from its code, thickness from its h.
    ref.CheckRazm(2, razm);
    EXPECT_EQ(razm.ID(), 201);
    EXPECT_EQ(razm.Caption(), QStringLiteral("ДСП 16"));
    EXPECT_EQ(razm.Tolst(), Fixed(16));
    EXPECT_EQ(razm.Razmer(), Fixed(600));  // the size value is not the record's

    ref.CheckRazm(5, razm);  // a type without records
    EXPECT_EQ(razm.ID(), -1);
    EXPECT_EQ(razm.Caption(), "");
    EXPECT_EQ(razm.Tolst(), Fixed(0));
}

TEST_F(RefDataTest, CheckColorFollowsTheColourPricesOfTheSize) {
    TColor_Type color;
    color.SetRecID(201);
    color.SetValues("X", "mine");
    // An equal record id ends the check: colour X stays although size 201 has no price in it.
    ref.CheckColor(201, color);  // the reference already points at this size record
    EXPECT_EQ(color.KodKolor(), "X");

    // A change of size takes the colour code from the new record's price row and the name from the
    // colour table.
    ref.CheckColor(202, color);
    EXPECT_EQ(color.RecID(), 202);
    EXPECT_EQ(color.KodKolor(), "D381");
    EXPECT_EQ(color.NameColor(), QStringLiteral("Дуб"));

    ref.CheckColor(901, color);  // a size record without colour prices
    EXPECT_EQ(color.RecID(), -1);
    EXPECT_EQ(color.KodKolor(), "");
    EXPECT_EQ(color.NameColor(), "");
}

TEST_F(RefDataTest, PowerRatingsInCatalogueOrder) {
    // Neither the powers nor the ids made from them (1520, 1650, 1560) are sorted, so the expected
    // order can come just from insertion.
    for (int w : {20, 150, 60}) {
        RefSize s = Size(1500 + w, 15);
        s.power = w;
        ref.sizes.Add(s);
    }
    std::vector<Fixed> ratings;
    for (const RefSize& s : ref.SizesOfType(15)) ratings.push_back(*s.power);
    EXPECT_EQ(ratings, (std::vector<Fixed>{20, 150, 60}));
    EXPECT_TRUE(ref.SizesOfType(77).empty());
}

// The latest rate of each currency on or before the date, remembered until a refresh.
TEST_F(RefDataTest, RatesForADate) {
    // Counts the reads behind KursVal, so an answer given from memory shows as an unchanged count.
    class Counting final : public MemoryRefData {
    public:
        int reads = 0;

    protected:
        std::optional<Fixed> ReadKursVal(const QString& currency, QDate date) override {
            ++reads;
            return MemoryRefData::ReadKursVal(currency, date);
        }
    } rates;
    rates.AddRate(QStringLiteral("евро"), QDate(2024, 1, 1), F(u"41.25"));
    rates.AddRate(QStringLiteral("грн"), QDate(2024, 1, 1), 1);
    rates.AddRate(QStringLiteral("евро"), QDate(2024, 3, 1), 42);  // no "грн" on the newest date

    EXPECT_EQ(rates.KursVal(QStringLiteral("евро"), QDate(2024, 2, 1)), F(u"41.25"));
    EXPECT_EQ(rates.KursVal(QStringLiteral("евро"), QDate(2024, 6, 1)), Fixed(42));
    // The newest date lists the euro alone, so the search must go back to this currency's own
    // latest rate, not stop at the newest date.
    EXPECT_EQ(rates.KursVal(QStringLiteral("грн"), QDate(2024, 6, 1)), Fixed(1));
    EXPECT_EQ(rates.KursVal(QStringLiteral("грн"), QDate(2023, 12, 31)), std::nullopt);
    EXPECT_EQ(rates.reads, 4);
    // This pair of currency and date was the second of four asked, so more than the latest answer
    // is remembered.
    rates.KursVal(QStringLiteral("евро"), QDate(2024, 6, 1));
    EXPECT_EQ(rates.reads, 4);
    rates.Refresh();
    rates.KursVal(QStringLiteral("евро"), QDate(2024, 6, 1));
    EXPECT_EQ(rates.reads, 5);
}

TEST_F(RefDataTest, OnlyTheInstalledReferenceDataAnswersTheModel) {
    // With nothing installed the free function returns nullopt, unlike the member function, which
    // answers an unknown type with ID 0.
    EXPECT_EQ(GetNameTypeElem(2), std::nullopt);
    {
        ScopedRefData current(&ref);
        EXPECT_EQ(CurrentRefData(), &ref);
        EXPECT_EQ(GetNameTypeElem(2)->Name, QStringLiteral("ДСП"));
    }
    EXPECT_EQ(CurrentRefData(), nullptr);
    auto* temporary = new MemoryRefData;
    InstallRefData(temporary);
    // Installing does not pass ownership: the caller deletes the instance. Its destruction must
    // also withdraw it, or CurrentRefData would return a dangling pointer.
    delete temporary;  // a destroyed instance is no longer current
    EXPECT_EQ(CurrentRefData(), nullptr);
}

}  // namespace
