#pragma once
// The result of a recalculation as text, one line per parts-list and document line, then the
// totals and the messages: what the golden recalculations compare.
#include "model/ModelDedar.h"
#include "tests/fixtures/RecordingDialogs.h"
#include "tests/fixtures/db/TestDatabase.h"

#include <QFile>
#include <QStringList>
#include <string>
#include <gtest/gtest.h>

namespace recalc_dump {

inline QString Num(Fixed v) { return v.toString(u'.'); }
inline QString Num(double v) { return QString::number(v, 'f', 2); }

inline QString Edges(const TComplect_CollectionItem* c) {
    return QStringList{c->ColorKromkaCLeft()->C()->KodKolor(), c->ColorKromkaCRight()->C()->KodKolor(),
                       c->ColorKromkaCFront()->C()->KodKolor(), c->ColorKromkaCBack()->C()->KodKolor()}
        .join(u'/');
}

inline QString Dump(TModelDedar_ListCollection& model, const RecordingDialogs& dialogs) {
    TModelDedar_CollectionItem* cab = model.ItemDedar();
    QStringList out;
    out << QStringLiteral("# parts list: group | name | type | size record | colour | width width2 height height2 "
                          "depth thickness length | quantity | power | edges | laminations | radius | unit | norm | "
                          "purchase | price | sum | discount | total | door group, door, section, element");
    const TArrComplect_ListCollection* compl_ = cab->Compl();
    for (int i = 0; i < compl_->Count(); ++i) {
        const TComplect_CollectionItem* c = compl_->GetItem(i);
        out << QStringList{c->GroupName(),
                           c->NameElem(),
                           QString::number(c->TypeComplect()),
                           QString::number(c->IDRazm()->ID()),
                           c->Color()->C()->KodKolor(),
                           QStringList{Num(c->Width()), Num(c->Width2()), Num(c->Height()), Num(c->Height2()),
                                       Num(c->Glub()), Num(c->Tolst()), Num(c->Dlin())}
                               .join(u' '),
                           Num(c->Kol()),
                           Num(c->Power()),
                           Edges(c),
                           c->LamLeft() + u'/' + c->LamRight() + u'/' + c->LamFront() + u'/' + c->LamBack(),
                           c->Rad()->NameRadius(),
                           c->EdIzm(),
                           Num(c->KolNorm()),
                           Num(c->CenaReal()),
                           Num(c->Cena()),
                           Num(c->CenaSum()),
                           Num(c->SumSkidka()),
                           Num(c->Vsego()),
                           QStringLiteral("%1 %2 %3 %4").arg(c->NGroupDoor()).arg(c->NDoor()).arg(c->NSect()).arg(c->NElem())}
                   .join(QStringLiteral(" | "));
    }
    out << QStringLiteral("# document lines: group | name | size | colour | quantity | unit | norm | price | sum");
    const TArrComplDoc_ListCollection* docs = cab->ComplDoc();
    for (int i = 0; i < docs->Count(); ++i) {
        const TComplDoc_CollectionItem* d = docs->GetItem(i);
        out << QStringList{d->GroupName(), d->NameElem(), d->Razm(), d->Color(), Num(d->Kol()), d->EdIzm(),
                           Num(d->KolNorm()), Num(d->Cena()), Num(d->CenaSum())}
                   .join(QStringLiteral(" | "));
    }
    out << QStringLiteral("# totals");
    out << QStringLiteral("rates %1 %2").arg(Num(model.Vals()->KursBaseVal()), Num(model.Vals()->KursCurrVal()));
    out << QStringLiteral("assembly %1").arg(Num(compl_->SummaMontag()));
    out << QStringLiteral("before discount %1").arg(Num(compl_->GetSumBezSkidki()));
    out << QStringLiteral("discount %1").arg(Num(compl_->GetSumSkidki()));
    out << QStringLiteral("product %1").arg(Num(compl_->GetStoimIzdel()));
    out << QStringLiteral("# messages");
    out << model.CalcMessages();
    out << QStringLiteral("# errors");
    out << model.ErrorMessages();
    out << dialogs.errors;
    return out.join(u'\n') + u'\n';
}

// A recalculated demo sketch: the file's name, and the door system chosen before the
// recalculation (0: the sketch's own).
struct DemoRecalc {
    const char* sketch;
    int doorSystem = 0;
    // The golden file's name, and the test's.
    QString golden() const {
        return QString::fromUtf8(sketch) + (doorSystem ? QStringLiteral("-system%1").arg(doorSystem) : QString());
    }
    std::string testName() const { return golden().replace(u'-', u'_').toStdString(); }
};

// The demo recalculations: the three sketches, and the one with a podium also under door
// system 2 (whose narrowed fillings the others do not reach).
inline const DemoRecalc kDemoRecalcs[] = {{"wardrobe-2"}, {"wardrobe-large"}, {"wardrobe-podium"}, {"wardrobe-podium", 2}};

// Reads the demo sketch of that name into the model and recalculates it as the editor does,
// with a discount of 5 per cent and the rates of the working date, after `prepare` (another
// door system chosen, say). False, with a gtest failure, when the sketch has no sections or
// the recalculation was refused.
template <class Prepare>
inline bool RecalcDemoSketch(TModelDedar_ListCollection& model, const QString& name, Prepare&& prepare) {
    model.LoadFromXMLFile(SourceFile(QStringLiteral("db/demo/sketches/%1.xml").arg(name)));
    prepare(model);
    if (model.ItemDedar()->Sect()->Count() == 0) {
        ADD_FAILURE() << "no sections in " << name.toStdString();
        return false;
    }
    model.SetSkidkaZakaz(5);
    model.Vals()->LoadRates();
    if (!model.CalcModel()) {
        ADD_FAILURE() << "the recalculation was refused";
        return false;
    }
    model.CalcComplDoc();
    return true;
}

inline bool RecalcDemoSketch(TModelDedar_ListCollection& model, const QString& name) {
    return RecalcDemoSketch(model, name, [](TModelDedar_ListCollection&) {});
}

// Compares the text with the golden file (a path in the source tree), or rewrites the file
// when DEDAR_WRITE_GOLDEN is set.
inline void ExpectGolden(const QString& actual, const QString& relativePath) {
    const QString goldenPath = SourceFile(relativePath);
    QFile golden(goldenPath);
    if (qEnvironmentVariableIsSet("DEDAR_WRITE_GOLDEN")) {
        ASSERT_TRUE(golden.open(QIODevice::WriteOnly | QIODevice::Truncate));
        golden.write(actual.toUtf8());
        return;
    }
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << goldenPath.toStdString();
    EXPECT_EQ(actual.toStdString(), QString::fromUtf8(golden.readAll()).toStdString());
}

}  // namespace recalc_dump

using recalc_dump::Dump;
using recalc_dump::ExpectGolden;
using recalc_dump::DemoRecalc;
using recalc_dump::kDemoRecalcs;
using recalc_dump::RecalcDemoSketch;
