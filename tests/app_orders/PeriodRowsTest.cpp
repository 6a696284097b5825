// What the period windows work out of a row: the parameters text, the quantity with waste
// (halves to even in pieces) and the order number of a made-cabinets line.
#include "app/PeriodRows.h"

#include <gtest/gtest.h>

namespace {

// Runs the row calculations of the period windows over small tables of inputs, without a window or
// a database. Numbers are written as text and parsed into Fixed; F dereferences the parse result,
// so the tables may hold just texts that parse.
Fixed F(const char* text) { return *Fixed::parse(QString::fromLatin1(text)); }

// A zero thickness or power and a blank size count as not given, and the separator stands between
// what is left. The text has a decimal comma: 1000, 2.5 and 0 give "1000; 2,5".
TEST(PeriodRows, ParamTextSeparatesWhatIsGiven) {
    struct Case {
        const char* razmer;
        const char* tolst;
        const char* power;
        const char* text;
    };
    for (const Case& c : {Case{"600x400", "16", "40", "600x400; 16; 40"},
                          Case{"600x400", "0", "40", "600x400; 40"},  // never "600x40040"
                          Case{"600x400", "16", "0", "600x400; 16"},
                          Case{"600x400", "0", "0", "600x400"},
                          Case{"  ", "16", "40", "16; 40"},
                          Case{"", "0", "40", "40"},
                          Case{"", "0", "0", ""},
                          Case{"1000", "2.5", "0", "1000; 2,5"}}) {
        EXPECT_EQ(RashParamText(QString::fromUtf8(c.razmer), F(c.tolst), F(c.power)), QString::fromUtf8(c.text))
            << c.razmer << "|" << c.tolst << "|" << c.power;
    }
}

// Metres keep their fraction, 10 + 15% = 11.5, while pieces become whole, with blanks around the
// unit ignored. The halves 4.5, 7.5 and 10.5 give 4, 8 and 10, where rounding up would give 5, 8
// and 11; -4.5 likewise gives -4.
TEST(PeriodRows, KolFullAddsTheWasteAndRoundsPiecesHalvesToEven) {
    struct Case {
        const char* kol;
        const char* koef;
        const char* edizm;
        const char* full;
    };
    for (const Case& c : {Case{"10", "15", "м.п", "11.5"},
                          Case{"3", "50", "шт", "4"},   // 4.5
                          Case{"5", "50", "шт", "8"},   // 7.5
                          Case{"7", "50", "шт", "10"},  // 10.5
                          Case{"3", "50", " шт ", "4"},
                          Case{"1.2345", "10", "кв.м", "1.358"},   // 1.35795 to four decimals
                          Case{"0.00005", "0", "кв.м", "0.0001"},  // read as 0.0001
                          Case{"2", "0", "шт", "2"},
                          Case{"0", "15", "м.п", "0"},
                          Case{"-3", "50", "шт", "-4"}}) {
        EXPECT_EQ(RashKolFull(F(c.kol), F(c.koef), QString::fromUtf8(c.edizm)), F(c.full))
            << c.kol << " " << c.koef << " " << c.edizm;
    }
}

// A null sketch drops the point with it, and without an order number the text is empty.
TEST(PeriodRows, OrderNumberWithItsSketch) {
    EXPECT_EQ(ZakazNumberText(15, 2), "15.2");
    EXPECT_EQ(ZakazNumberText(15, QVariant()), "15");
    EXPECT_EQ(ZakazNumberText(QVariant(), QVariant()), "");
}

}  // namespace
