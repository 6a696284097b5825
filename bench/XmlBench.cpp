// Loading and saving a collection of n items shaped like a sketch's lines: a dozen
// properties of every common kind and a nested list of two items each. Time must grow
// linearly with n (see the fitted complexity in the output).
#include "platform/base/Fixed.h"
#include "lib/XMLObject.h"

#include <benchmark/benchmark.h>

// Expands to a public getter and setter over a private member that starts as `init`. It ends in
// the private section, so a class has to say `public:` again before its constructors.
// BENCH_FIELD(int, ID, 0) gives ID(), setID() and m_ID = 0, the first two being the names its
// Q_PROPERTY refers to.
#define BENCH_FIELD(Type, Name, init)                      \
public:                                                    \
    Type Name() const { return m_##Name; }                 \
    void set##Name(const Type& v) { m_##Name = v; }        \
private:                                                   \
    Type m_##Name = init;

class TSize_CollectionItem : public TXMLCollectionItem {
    Q_OBJECT
    Q_PROPERTY(Fixed Razmer READ Razmer WRITE setRazmer)
    Q_PROPERTY(int ID READ ID WRITE setID)
    BENCH_FIELD(Fixed, Razmer, Fixed())
    BENCH_FIELD(int, ID, 0)
public:
    using TXMLCollectionItem::TXMLCollectionItem;
};

class TSize_ListCollection : public TXMLCollection {
    Q_OBJECT
public:
    // The item class handed to the base is what Add() is expected to make; the static_casts in
    // fill rely on it.
    explicit TSize_ListCollection(QObject* parent = nullptr)
        : TXMLCollection(XMLItemClass::of<TSize_CollectionItem>(), parent) {}
};

class TLine_CollectionItem : public TXMLCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString NameElem READ NameElem WRITE setNameElem)
    Q_PROPERTY(QString Color READ Color WRITE setColor)
    Q_PROPERTY(Fixed Kol READ Kol WRITE setKol)
    Q_PROPERTY(Fixed Width READ Width WRITE setWidth)
    Q_PROPERTY(Fixed Height READ Height WRITE setHeight)
    Q_PROPERTY(double Cena READ Cena WRITE setCena)
    Q_PROPERTY(double CenaSum READ CenaSum WRITE setCenaSum)
    Q_PROPERTY(int NSect READ NSect WRITE setNSect)
    Q_PROPERTY(int NElem READ NElem WRITE setNElem)
    Q_PROPERTY(int IDRazm READ IDRazm WRITE setIDRazm)
    Q_PROPERTY(bool Active READ Active WRITE setActive)
    Q_PROPERTY(TSize_ListCollection* Sizes READ Sizes)
    BENCH_FIELD(QString, NameElem, QString())
    BENCH_FIELD(QString, Color, QString())
    BENCH_FIELD(Fixed, Kol, Fixed())
    BENCH_FIELD(Fixed, Width, Fixed())
    BENCH_FIELD(Fixed, Height, Fixed())
    BENCH_FIELD(double, Cena, 0)
    BENCH_FIELD(double, CenaSum, 0)
    BENCH_FIELD(int, NSect, -1)
    BENCH_FIELD(int, NElem, -1)
    BENCH_FIELD(int, IDRazm, -1)
    BENCH_FIELD(bool, Active, false)
public:
    using TXMLCollectionItem::TXMLCollectionItem;
    TSize_ListCollection* Sizes() const { return sizes_; }

private:
    // Made with the line as its parent. The Sizes property has no WRITE, so the pointer cannot be
    // replaced through it.
    TSize_ListCollection* sizes_ = new TSize_ListCollection(this);
};

class TLine_ListCollection : public TXMLCollection {
    Q_OBJECT
    Q_PROPERTY(Fixed SummaMontag READ SummaMontag WRITE setSummaMontag)
    BENCH_FIELD(Fixed, SummaMontag, Fixed())
public:
    explicit TLine_ListCollection(QObject* parent = nullptr)
        : TXMLCollection(XMLItemClass::of<TLine_CollectionItem>(), parent) {}
};

namespace {

// Appends n lines whose values depend on the index alone, so saving and loading are measured on
// the same data for the same n.
void fill(TLine_ListCollection& list, int n) {
    list.setSummaMontag(Fixed::fromRaw(12345678));
    for (int i = 0; i < n; ++i) {
        auto* line = static_cast<TLine_CollectionItem*>(list.Add());
        // Quotes and angle brackets are characters XML has to escape, and the Cyrillic letters
        // take two bytes each in UTF-8, so both costs are in the measured time.
        line->setNameElem(QStringLiteral("Полка \"%1\" <ЛДСП>").arg(i));
        line->setColor(QStringLiteral("Дуб молочный"));
        // Cycles through 1 to 7: i = 6 gives 7 and i = 7 gives 1 again.
        line->setKol(Fixed(i % 7 + 1));
        line->setWidth(Fixed::fromRaw(5000000 + i));
        line->setHeight(Fixed::fromRaw(160000));
        line->setCena(1234.56 + i);
        line->setCenaSum(2469.12 + i);
        line->setNSect(i % 5);
        line->setNElem(i);
        line->setIDRazm(1000 + i);
        line->setActive(i % 2 == 0);
        for (int k = 0; k < 2; ++k) {
            auto* size = static_cast<TSize_CollectionItem*>(line->Sizes()->Add());
            size->setRazmer(Fixed(300 + k));
            size->setID(k);
        }
    }
}

// The list is filled before the timed loop, so the time covers GetXML and the freeing of its
// result.
void BM_XmlSave(benchmark::State& state) {
    TLine_ListCollection list;
    fill(list, int(state.range(0)));
    qint64 bytes = 0;
    for (auto _ : state) {
        QByteArray xml = list.GetXML();
        bytes += xml.size();
        benchmark::DoNotOptimize(xml.data());
    }
    state.SetBytesProcessed(bytes);
    // The n against which the fit of Complexity(oN) sets the measured times.
    state.SetComplexityN(state.range(0));
}

void BM_XmlLoad(benchmark::State& state) {
    TLine_ListCollection source;
    fill(source, int(state.range(0)));
    const QByteArray xml = source.GetXML();
    // One list serves all iterations: from the second on, SetXML meets the n items of the previous
    // load, and dealing with them is part of the time.
    TLine_ListCollection list;
    for (auto _ : state) {
        list.SetXML(xml);
        benchmark::DoNotOptimize(list.Count());
    }
    // The text is the same in each iteration, so a product is enough here, where saving adds up
    // the sizes.
    state.SetBytesProcessed(state.iterations() * xml.size());
    state.SetComplexityN(state.range(0));
}

}  // namespace

// The fit needs several values of n; the largest makes 30000 lines with 60000 nested sizes.
BENCHMARK(BM_XmlSave)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_XmlLoad)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK_MAIN();

#include "XmlBench.moc"
