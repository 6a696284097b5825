#pragma once
// Shared set-up of the calculation tests: firm settings with the units and part-kind names of
// the demo firm, a small catalogue in memory, recorded dialogs and script runs, and one model
// (made after the recording hosts, so that it has one).
#include "model/ModelDedar.h"
#include "model/RefData.h"
#include "tests/fixtures/RecordingDialogs.h"
#include "tests/fixtures/FirmSettings.h"

#include "GridBuilder.h"
#include "ModelTestSupport.h"
#include "RecordingScriptHost.h"

#include <algorithm>
#include <vector>

class CalcTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
        SetUnitFirmSettings(firm);
        firm.LoopBreak = 100;
        firm.teDoor = QStringLiteral("Двери");
        firm.tePotolok = QStringLiteral("Потолок");
        firm.tePodium = QStringLiteral("Подиум");
        firm.teZadnStenk = QStringLiteral("Задняя стенка");
        firm.teStoik = QStringLiteral("Стойки");
        firm.tePolk = QStringLiteral("Полки");
        firm.LamChar = QStringLiteral("Л");
        ref.types.Add({31, QStringLiteral("Планка примыкающая"), QStringLiteral("шт")});
        // The other types the construction steps emit, so that no line meets an unknown type.
        for (int type : {0, 2, 5, 9, 12, 14, 15, 16, 17, 18, 19, 29, 34, 35, 39, 40, 65, 66, 115, 116, 117, 118})
            ref.types.Add({type, QStringLiteral("тип %1").arg(type), QStringLiteral("шт")});
    }

    // The sections of the cabinet (GridBuilder's rows), with its bottom-right section set as
    // the editor sets it when it draws.
    void build(std::initializer_list<const char*> rows) {
        BuildGrid(grid(), rows);
        grid().SetLeftRightSectN(grid().CornerSect(2));
    }

    TModelDedar_CollectionItem* cab() { return model.ItemDedar(); }
    TArrSect_ListCollection& grid() { return *model.ItemDedar()->Sect(); }
    TArrComplect_ListCollection& lines() { return *model.ItemDedar()->Compl(); }
    TComplect_CollectionItem* line(int i) { return lines().GetItem(i); }

    // The lines of an element type, in list order.
    std::vector<TComplect_CollectionItem*> linesOf(int type) {
        std::vector<TComplect_CollectionItem*> found;
        for (int i = 0; i < lines().Count(); ++i)
            if (line(i)->TypeComplect() == type) found.push_back(line(i));
        return found;
    }
    // The one line of an element type; fails the test unless there is exactly one.
    TComplect_CollectionItem* only(int type) {
        std::vector<TComplect_CollectionItem*> found = linesOf(type);
        EXPECT_EQ(found.size(), 1u) << "lines of type " << type;
        return found.empty() ? nullptr : found.front();
    }
    // The lengths (Dlin, else Height) of the lines of a type, sorted.
    std::vector<Fixed> lengthsOf(int type) {
        std::vector<Fixed> lengths;
        for (TComplect_CollectionItem* c : linesOf(type))
            for (int k = 0; k < c->Kol().toDouble(); ++k) lengths.push_back(c->Dlin().isZero() ? c->Height() : c->Dlin());
        std::sort(lengths.begin(), lengths.end());
        return lengths;
    }
    // The event runs of one event, in order.
    std::vector<RecordedRun> eventRuns(int eventId) {
        std::vector<RecordedRun> found;
        for (const RecordedRun& r : hosts.runs)
            if (r.kind == RecordedRun::Event && r.eventId == eventId) found.push_back(r);
        return found;
    }

    // A material of an element type, thickness and colour.
    static void Paint(TMaterial* m, int type, Fixed tolst, const QString& colour = QString(), int razmId = 0) {
        m->TypeID()->SetID(type);
        m->RazmerID()->SetTolst(tolst);
        m->RazmerID()->SetID(razmId);
        m->Color()->SetValues(colour, QString());
    }
    static void EdgeColour(TKromkDedar* k, const QString& code) { k->ColorKromk()->C()->SetValues(code, QString()); }

    ScopedRecordingDialogs dialogs;
    MemoryRefData ref;
    ScopedRefData currentRef{&ref};
    ScopedRecordingHosts hosts;
    TModelDedar_ListCollection model;
};
