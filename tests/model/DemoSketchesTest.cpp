// The demo sketches: three cabinets built here with the model, on materials of the demo
// catalogue, kept as files in db/demo/sketches/ and as ZAKAZ rows at the end of
// db/demo/main.sql. The tests check that the files are what the model makes now, that the
// rows hold the files, and that every material they name is in the demo catalogue.
//
// After a change of the sketch format or of the demo catalogue, rewrite them with
//   DEDAR_WRITE_DEMO_SKETCHES=1 build/tests/model/tests_model --gtest_filter='DemoSketches.*'
#include "model/ModelDedar.h"

#include "model/StoredSketch.h"
#include "platform/data/SqlQuery.h"
#include "tests/fixtures/db/TestDatabase.h"

#include "ModelTestSupport.h"

#include <QFile>
#include <QHash>
#include <QMetaProperty>
#include <QSet>
#include <QRegularExpression>
#include <memory>

namespace {

const char kSqlMark[] = "-- Demo sketches";

// A demo sketch: its file, its row and how it is built.
struct DemoSketch {
    const char* file;
    int docN;
    const char* docDate;
    int orderId;
    Fixed discount;
    void (*build)(TModelDedar_ListCollection&, class Catalogue&);
    int doorSystem = 1;
};

QString DemoPath(const QString& relative) { return SourceFile(QStringLiteral("db/demo/") + relative); }

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

// The demo catalogue's rows that materials refer to, read from the demo database.
class Catalogue {
public:
    explicit Catalogue(SqlConnection& connection) : connection_(connection) {}

    // The material of an element type: its first size record, in a colour of that record.
    void Paint(TMaterial* m, int type, const QString& colour) {
        const Row& r = row(type, colour);
        m->TypeID()->SetID(type);
        m->TypeID()->SetCaption(r.typeName);
        m->RazmerID()->SetID(r.razmId);
        m->RazmerID()->SetCaption(r.code);
        m->RazmerID()->SetTolst(r.tolst);
        m->Color()->SetValues(colour, r.colourName);
        m->Color()->SetRecID(r.colourRecId);
    }
    // An edge band (or a door's profile) of an element type in a colour.
    void Edge(TKromkDedar* k, int type, const QString& colour, Fixed width) {
        const Row& r = row(type, colour);
        k->KromkID()->SetID(type);
        k->KromkID()->SetCaption(r.typeName);
        k->IDRazm()->SetID(r.razmId);
        k->IDRazm()->SetCaption(r.code);
        k->IDRazm()->SetTolst(r.tolst);
        k->SetTolst(r.tolst);
        k->SetShirina(width);
        k->ColorKromk()->C()->SetValues(colour, r.colourName);
        k->ColorKromk()->C()->SetRecID(r.colourRecId);
    }
    // An element's type, size record and colour.
    void Element(TElemCollectionItem* el, int type, const QString& colour) {
        const Row& r = row(type, colour);
        el->IDElem()->SetID(type);
        el->IDElem()->SetCaption(r.typeName);
        el->IDRazm()->SetID(r.razmId);
        el->IDRazm()->SetCaption(r.code);
        el->IDRazm()->SetTolst(r.tolst);
        el->Color()->C()->SetValues(colour, r.colourName);
        el->Color()->C()->SetRecID(r.colourRecId);
    }

private:
    struct Row {
        QString typeName, code, colourName;
        int razmId = -1, colourRecId = -1;
        Fixed tolst;
    };
    const Row& row(int type, const QString& colour) {
        const QString key = QString::number(type) + u'/' + colour;
        auto it = rows_.find(key);
        if (it != rows_.end()) return *it;
        Row r;
        SqlQuery q(&connection_);
        q.SetSQL("SELECT T.NAMETYPEELEM, R.RECID, R.CODE, R.HRAZM, C.COLORELEMID, S.COLORNAMERUS "
                 "FROM TYPEELEM T JOIN RAZM R ON R.TYPEELEMID = T.TYPEELEMID "
                 "JOIN COLORELEM C ON C.RECID = R.RECID JOIN COLORS S ON S.COLORNAME = C.COLORNAME "
                 "WHERE T.TYPEELEMID = :T AND C.COLORNAME = :C ORDER BY R.RECID");
        q.ParamByName("T").SetValue(type);
        q.ParamByName("C").SetValue(colour);
        q.Open();
        EXPECT_FALSE(q.IsEmpty()) << "no size record of type " << type << " in " << colour.toStdString();
        if (!q.IsEmpty()) {
            r.typeName = q.FieldByName("NAMETYPEELEM").AsString();
            r.razmId = q.FieldByName("RECID").AsInteger();
            r.code = q.FieldByName("CODE").AsString();
            r.tolst = q.FieldByName("HRAZM").AsFixed();
            r.colourRecId = q.FieldByName("COLORELEMID").AsInteger();
            r.colourName = q.FieldByName("COLORNAMERUS").AsString();
        }
        return *rows_.insert(key, r);
    }

    SqlConnection& connection_;
    QHash<QString, Row> rows_;
};

// Element types and colours of the demo catalogue.
constexpr int kFibreboard = 1, kChipboard = 2, kMirror = 20, kEdging = 22, kDoorProfile = 67;
constexpr int kTopGuide = 17, kBottomGuide = 35, kBrush = 18, kGasket = 19;
constexpr int kLamp = 14, kRail = 5, kDrawer = 3, kShoeShelf = 9, kHandle = 28;
const QString kOak = QStringLiteral("D381"), kWhite = QStringLiteral("W980"),
              kSilver = QStringLiteral("SILVER"), kAlu = QStringLiteral("ALU"),
              kChrome = QStringLiteral("ХРОМ"), kNone = QStringLiteral("НЕТ");

// A section of a demo cabinet: its box, its active walls (L R T B), its elements, its back
// wall and whether it is a podium (with no walls of its own).
enum class Back { Fibreboard, Chipboard, None };
struct SectionPlan {
    int x1, y1, x2, y2;
    const char* walls;
    std::vector<int> elements;
    Back back = Back::Fibreboard;
    bool podium = false;
};

void PaintWall(TStenk* wall, Catalogue& cat) {
    wall->Defaults();
    cat.Paint(wall->Material(), kChipboard, kOak);
    cat.Edge(wall->FrontKromkaCColor(), kEdging, kOak, 22);
}

void PaintBack(TStenk* back, Catalogue& cat, Back kind = Back::Fibreboard) {
    if (kind == Back::None) return;
    back->SetAct(true);
    if (kind == Back::Fibreboard)
        cat.Paint(back->Material(), kFibreboard, kWhite);
    else
        cat.Paint(back->Material(), kChipboard, kWhite);
}

// The cabinet from its plan, as the editor leaves it: walls joined, the top row under the
// ceiling, sizes and elements placed.
void BuildCabinet(TModelDedar_ListCollection& model, Catalogue& cat, int depth,
                  const std::vector<SectionPlan>& plan) {
    TModelDedar_CollectionItem* cab = model.ItemDedar();
    TDefaultsDedarValues* defaults = cab->DefDedarVal();
    PaintWall(defaults->StenkFasad(), cat);
    PaintWall(defaults->StenkZastr(), cat);
    PaintBack(defaults->StenkBack(), cat);
    cat.Element(defaults->LampDef()->El(), kLamp, kChrome);
    defaults->LampDef()->El()->SetPower(20);

    TArrSect_ListCollection* grid = cab->Sect();
    for (const SectionPlan& p : plan) {
        TSect_CollectionItem* s = grid->AddSect();
        s->Top()->SetX(p.x1);
        s->Top()->SetY(p.y1);
        s->Bottom()->SetX(p.x2);
        s->Bottom()->SetY(p.y2);
        s->Bottom()->SetH(depth);
        for (const char* w = p.walls; *w; ++w) {
            const SectSide side = *w == 'L' ? SectSide::Left : *w == 'R' ? SectSide::Right
                                  : *w == 'T' ? SectSide::Top : SectSide::Bottom;
            PaintWall(grid->Wall(s->Index(), side), cat);
        }
        PaintBack(s->BackStenk(), cat, p.back);
        if (p.podium) {
            s->Podium()->SetActive(true);
            for (TStenk* w : {s->Podium()->StenkFront(), s->Podium()->StenkBok(), s->Podium()->StenkTop()})
                PaintWall(w, cat);
        }
        for (int type : p.elements) {
            TElemCollectionItem* el = s->Elems()->Elem(grid->AddElem(s->Index(), type))->M()->El();
            cat.Element(el, type, type == kLamp ? kChrome : type == kRail ? kAlu : kOak);
            if (type == kLamp) el->SetPower(20);
        }
    }
    for (int n = 0; n < grid->Count(); ++n) grid->DefTopSectConn(n);
    grid->JoinStenks();
    for (int n = 0; n < grid->Count(); ++n) grid->RecalcSectRazm(n);
    grid->SetLeftRightSectN(grid->CornerSect(2));
}

// A sliding door group over a range of the front, its doors alternating between the two
// tracks, mirrors where asked; the doors' finish is the user's own (NotDefault).
void AddSlidingDoors(TModelDedar_ListCollection& model, Catalogue& cat, int x1, int x2, int height,
                     const std::vector<bool>& mirrors) {
    TGrupDoors_CollectionItem* g = model.ItemDedar()->Doors()->Add();
    g->Top()->SetX(x1);
    g->Bottom()->SetX(x2);
    g->Bottom()->SetY(height);
    g->SetTypeDoor(TGrupDoors_CollectionItem::RazdvigDoor);
    g->SetRowN(1);  // the row of the door strip the picture lays it in, as the editor stores it
    cat.Paint(g->Napravl()->TopNapr(), kTopGuide, kAlu);
    cat.Paint(g->Napravl()->BottomNapr(), kBottomGuide, kAlu);
    cat.Paint(g->ColorDlinSchetk(), kBrush, kNone);
    cat.Paint(g->ColorProklad(), kGasket, kNone);
    const int width = (x2 - x1) / int(mirrors.size());
    for (size_t i = 0; i < mirrors.size(); ++i) {
        TDoors_CollectionItem* d = g->Doors()->Add();
        d->CoordDoor()->SetX(x1 + width * int(i));
        d->SetWidth(width);
        d->SetHeight(height);
        d->SetLineDoor(i % 2 ? TDoors_CollectionItem::BottomLineDoor : TDoors_CollectionItem::FrontLineDoor);
        if (mirrors[i])
            cat.Paint(d->Material(), kMirror, kSilver);
        else
            cat.Paint(d->Material(), kChipboard, kOak);
        cat.Edge(d->LeftOkantovColor(), kDoorProfile, kAlu, 0);
        cat.Edge(d->RightOkantovColor(), kDoorProfile, kAlu, 0);
        d->SetNotDefault(true);  // chosen door by door: the cabinet's defaults pass it by
    }
}

// A hinged door group over a range of the front: `count` doors of the oak panel, each with a
// chrome handle.
void AddHingedDoors(TModelDedar_ListCollection& model, Catalogue& cat, int x1, int x2, int height, int count) {
    TGrupDoors_CollectionItem* g = model.ItemDedar()->Doors()->Add();
    g->Top()->SetX(x1);
    g->Bottom()->SetX(x2);
    g->Bottom()->SetY(height);
    g->SetTypeDoor(TGrupDoors_CollectionItem::PetliDoor);
    g->SetRowN(-1);  // a hinged group has no row in the door strip
    const int width = (x2 - x1) / count;
    for (int i = 0; i < count; ++i) {
        TDoors_CollectionItem* d = g->Doors()->Add();
        d->CoordDoor()->SetX(x1 + width * i);
        d->SetWidth(width);
        d->SetHeight(height);
        cat.Paint(d->Material(), kChipboard, kOak);
        cat.Element(d->ColorRuch()->El(), kHandle, kChrome);
        d->SetNotDefault(true);
    }
}

// The parameters of a door system as its script sets them (the demo's SYST rows).
void UseDoorSystem(TModelDedar_ListCollection& model, int id) {
    TSysParam_ListCollection* sys = model.SysParam();
    sys->SetMaxHeightDoor(id == 1 ? 2743 : id == 2 ? 2750 : 5000);
    sys->SetOtstDoor(2);
    sys->SetKolNignRolikDoor(2);
    sys->SetKolichVerhSchetDoor(2);
    sys->SetOtstHeight1(id == 1 ? 5 : id == 2 ? 0 : 60);
    sys->SetOtstHeight2(id == 3 ? 10 : 0);
    sys->SetSysID(id);
}

void UseDoorSystem1(TModelDedar_ListCollection& model) { UseDoorSystem(model, 1); }

// 1800 × 2400 × 600: a hat shelf over two sections, a hanging rail on the left, a shelf on
// the right, a lamp, and two sliding doors (a mirror and oak).
void TwoSectionWardrobe(TModelDedar_ListCollection& model, Catalogue& cat) {
    UseDoorSystem1(model);
    BuildCabinet(model, cat, 600,
                 {{0, 0, 900, 420, "LRTB", {kLamp}},
                  {900, 0, 1800, 420, "RTB", {}},
                  {0, 420, 900, 2400, "LRB", {kRail}},
                  {900, 420, 1800, 1200, "RB", {}},
                  {900, 1200, 1800, 2400, "RB", {}}});
    AddSlidingDoors(model, cat, 0, 1800, 2400, {true, false});
}

// 3000 × 2600 × 650: four columns under hat shelves with a lamp each, hanging rails, shelves,
// drawers and shoe shelves, and two sliding door groups of two doors.
void LargeWardrobe(TModelDedar_ListCollection& model, Catalogue& cat) {
    UseDoorSystem1(model);
    BuildCabinet(model, cat, 650,
                 {{0, 0, 750, 450, "LRTB", {kLamp}},
                  {0, 450, 750, 2600, "LRB", {kRail, kShoeShelf}},
                  {750, 0, 1500, 450, "RTB", {kLamp}},
                  {750, 450, 1500, 1200, "RB", {}},
                  {750, 1200, 1500, 1700, "RB", {}},
                  {750, 1700, 1500, 2600, "RB", {kDrawer, kDrawer, kDrawer}},
                  {1500, 0, 2250, 450, "RTB", {kLamp}},
                  {1500, 450, 2250, 2600, "RB", {kRail}},
                  {2250, 0, 3000, 450, "RTB", {kLamp}},
                  {2250, 450, 3000, 900, "RB", {}},
                  {2250, 900, 3000, 1350, "RB", {}},
                  {2250, 1350, 3000, 1800, "RB", {}},
                  {2250, 1800, 3000, 2600, "RB", {kDrawer, kDrawer}}});
    AddSlidingDoors(model, cat, 0, 1500, 2600, {true, false});
    AddSlidingDoors(model, cat, 1500, 3000, 2600, {false, true});
}

// 3000 × 2500 × 600 on a podium, door system 3: on the left two hinged oak doors over a shelf
// with a chipboard back and an open niche without one; on the right two columns under sliding
// doors (a mirror and oak) with hat shelves, lamps, a rail and drawers, open at the right side,
// where the hat shelf ends like a ceiling without a post and a strip closes the gap to the
// room's wall.
void PodiumWardrobe(TModelDedar_ListCollection& model, Catalogue& cat) {
    UseDoorSystem(model, 3);
    BuildCabinet(model, cat, 600,
                 {{0, 0, 1000, 1000, "LTB", {}, Back::Chipboard},
                  {0, 1000, 1000, 2400, "LB", {kRail}, Back::None},
                  {1000, 0, 2000, 450, "LRTB", {kLamp}},
                  {1000, 450, 2000, 1000, "LRB", {}},
                  {1000, 1000, 2000, 2400, "LRB", {kRail}},
                  {2000, 0, 3000, 450, "TB", {kLamp}},
                  {2000, 450, 3000, 1400, "B", {}},
                  {2000, 1400, 3000, 2400, "B", {kDrawer, kDrawer, kDrawer}},
                  {0, 2400, 3000, 2500, "", {}, Back::None, true}});
    TArrSect_ListCollection* grid = model.ItemDedar()->Sect();
    grid->Sect(5)->BottomStenk()->SetTypeConnBottom(TStenk::ConnPotolok);
    grid->JoinStenks();
    AddHingedDoors(model, cat, 0, 1000, 2400, 2);
    AddSlidingDoors(model, cat, 1000, 3000, 2400, {true, false});
    TGrupDoors_CollectionItem* sliding = model.ItemDedar()->Doors()->GrupDoor(1);
    for (TPlank* strip : {sliding->PlankaPrimRight(), sliding->PlankaPrimTop()}) PaintWall(strip->Stenk(), cat);
}

const DemoSketch kSketches[] = {
    {"wardrobe-2.xml", 1, "2024-01-25 11:00:00", 1, 5, TwoSectionWardrobe},
    {"wardrobe-large.xml", 2, "2024-03-01 12:00:00", 2, 0, LargeWardrobe},
    {"wardrobe-podium.xml", 3, "2024-03-29 15:00:00", 3, 0, PodiumWardrobe, 3},
};

// The ZAKAZ rows of the sketches: the zlib stream of each file as the program stores it,
// in pieces small enough for a statement.
QByteArray SketchRowsSql(const std::vector<QByteArray>& texts) {
    constexpr qsizetype kPiece = 4000;
    QByteArray sql = QByteArray(kSqlMark) + " (written by the model tests, see tests/model/DemoSketchesTest.cpp):\n"
                     "-- the files of demo/sketches/ as the program stores them, zlib streams of their lines.\n";
    for (size_t i = 0; i < texts.size(); ++i) {
        const DemoSketch& s = kSketches[i];
        const QByteArray blob = EncodeSketch(texts[i], true).Data;
        const QByteArray key = "DOCDATE = '" + QByteArray(s.docDate) + "' AND DOCN = " + QByteArray::number(s.docN);
        sql += "INSERT INTO ZAKAZ (DOCDATE, DOCN, GROUPZAKID, SYSTID, COMPRESSION, ESKIZN, USERNAME, DATECREATE,\n"
               "    MODELSHKAF, TYPEMODEL, KOEFNACENK, SKIDKA)\n  VALUES ('" + QByteArray(s.docDate) + "', "
               + QByteArray::number(s.docN) + ", " + QByteArray::number(s.orderId) + ", "
               + QByteArray::number(s.doorSystem) + ", 'ZLIB', 1, 'admin', '"
               + QByteArray(s.docDate) + "',\n    x'" + blob.first(std::min(kPiece, blob.size())).toHex().toUpper()
               + "', '2D', 1.3, " + s.discount.toString(u'.').toUtf8() + ");\n";
        for (qsizetype at = kPiece; at < blob.size(); at += kPiece)
            sql += "UPDATE ZAKAZ SET MODELSHKAF = MODELSHKAF || x'" + blob.mid(at, kPiece).toHex().toUpper()
                   + "' WHERE " + key + ";\n";
    }
    return sql;
}

// Calls `visit` for the object and every object it holds: its object properties and, for a
// collection, its items.
template <class Visit>
void VisitObjects(QObject* object, Visit&& visit) {
    if (!object) return;
    visit(object);
    const QMetaObject* meta = object->metaObject();
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        if (p.metaType().flags().testFlag(QMetaType::PointerToQObject))
            VisitObjects(p.read(object).value<QObject*>(), visit);
    }
    if (auto* list = qobject_cast<TXMLCollection*>(object))
        for (int i = 0; i < list->Count(); ++i) VisitObjects(list->GetItem(i), visit);
}

class DemoSketches : public ModelTest {
protected:
    // The demo database ("dedar": main and catalogue in one), with its demo data.
    static void SetUpTestSuite() {
        db_ = new TestDatabase(QStringLiteral("demo.fdb"));
        const QList<QByteArray> lines = ReadAll(SourceFile("db/databases.tsv")).split('\n');
        QStringList files;
        for (const QByteArray& line : lines)
            if (line.startsWith("dedar "))
                files = QString::fromUtf8(line.mid(6)).split(u' ', Qt::SkipEmptyParts);
        for (const QString& f : files) db_->runScriptFile(SourceFile("db/" + f));
        for (const QString& f : files)
            if (QFile::exists(DemoPath(f))) db_->runScriptFile(DemoPath(f));
    }
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
    }
    void SetUp() override {
        ModelTest::SetUp();
        // The demo firm's settings that a sketch takes.
        TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
        firm.TolDSP = 18;
        firm.LoopBreak = 1000;
        firm.TolstTruba = 25;
        firm.ShirinPlankPrim = 50;
        firm.KoefNacenk = Fixed::fromRaw(13000);
    }

    // While the files are being rewritten the database still holds the old rows.
    static bool Writing() { return qEnvironmentVariableIsSet("DEDAR_WRITE_DEMO_SKETCHES"); }

    static inline TestDatabase* db_ = nullptr;
};

}  // namespace

TEST_F(DemoSketches, FilesAreWhatTheModelMakes) {
    const bool write = Writing();
    Catalogue catalogue(db_->connection());
    std::vector<QByteArray> texts;
    for (const DemoSketch& s : kSketches) {
        TModelDedar_ListCollection model;
        s.build(model, catalogue);
        texts.push_back(model.GetXMLText());
        const QString path = DemoPath(QStringLiteral("sketches/") + s.file);
        if (write)
            WriteAll(path, texts.back());
        else
            EXPECT_EQ(texts.back(), ReadAll(path)) << s.file << " is stale: rewrite it (see this test's file)";
    }
    if (!write) return;
    QByteArray mainSql = ReadAll(DemoPath("main.sql"));
    const qsizetype mark = mainSql.indexOf(kSqlMark);
    if (mark >= 0) mainSql.truncate(mark);
    WriteAll(DemoPath("main.sql"), mainSql + SketchRowsSql(texts));
}

TEST_F(DemoSketches, RowsHoldTheFilesAndLoadCleanly) {
    if (Writing()) GTEST_SKIP();
    for (const DemoSketch& s : kSketches) {
        SqlQuery q(&db_->connection());
        q.SetSQL("SELECT COMPRESSION, MODELSHKAF, TYPEMODEL FROM ZAKAZ WHERE DOCN = :N");
        q.ParamByName("N").SetValue(s.docN);
        q.Open();
        ASSERT_FALSE(q.IsEmpty()) << s.file;
        EXPECT_EQ(q.FieldByName("COMPRESSION").AsString(), QStringLiteral("ZLIB"));
        EXPECT_EQ(q.FieldByName("TYPEMODEL").AsString(), QStringLiteral("2D"));
        TModelDedar_ListCollection model;
        const XMLReadReport report =
            LoadSketch(model, q.FieldByName("COMPRESSION").AsString(), q.FieldByName("MODELSHKAF").AsBytes());
        EXPECT_TRUE(report.clean()) << s.file << ": " << report.text().toStdString();
        EXPECT_EQ(model.GetXMLText(), ReadAll(DemoPath(QStringLiteral("sketches/") + s.file))) << s.file;
    }
}

// Every material, edge band and element of the sketches names a size record of its type and
// a colour price of that record, as the demo catalogue holds them.
TEST_F(DemoSketches, MaterialsAreInTheDemoCatalogue) {
    if (Writing()) GTEST_SKIP();
    SqlQuery sizes(&db_->connection());
    sizes.SetSQL("SELECT R.RECID, R.TYPEELEMID, C.COLORELEMID, C.COLORNAME FROM RAZM R "
                 "JOIN COLORELEM C ON C.RECID = R.RECID");
    sizes.Open();
    QSet<QString> known;
    for (; !sizes.Eof(); sizes.Next())
        known << QStringLiteral("%1/%2/%3/%4").arg(sizes.FieldAt(1).AsString(), sizes.FieldAt(0).AsString(),
                                                   sizes.FieldAt(2).AsString(), sizes.FieldAt(3).AsString());
    int checked = 0;
    for (const DemoSketch& s : kSketches) {
        TModelDedar_ListCollection model;
        model.LoadFromXMLFile(DemoPath(QStringLiteral("sketches/") + s.file));
        auto check = [&](int type, const TRazm_Type* razm, const TColor_Type* colour, const QString& where) {
            if (type <= 0) return;  // nothing chosen
            ++checked;
            const QString key = QStringLiteral("%1/%2/%3/%4").arg(type).arg(razm->ID()).arg(colour->RecID()).arg(colour->KodKolor());
            EXPECT_TRUE(known.contains(key)) << s.file << ' ' << where.toStdString() << ": " << key.toStdString();
        };
        VisitObjects(&model, [&](QObject* o) {
            if (auto* m = qobject_cast<TMaterial*>(o))
                check(m->TypeID()->ID(), m->RazmerID(), m->Color(), QStringLiteral("material"));
            else if (auto* k = qobject_cast<TKromkDedar*>(o))
                check(k->KromkID()->ID(), k->IDRazm(), k->ColorKromk()->C(), QStringLiteral("edge"));
            else if (auto* e = qobject_cast<TElemCollectionItem*>(o))
                check(e->IDElem()->ID(), e->IDRazm(), e->Color()->C(), QStringLiteral("element"));
        });
    }
    EXPECT_GT(checked, 100);
}

TEST_F(DemoSketches, TheTwoSectionWardrobe) {
    TModelDedar_ListCollection model;
    model.LoadFromXMLFile(DemoPath(QStringLiteral("sketches/wardrobe-2.xml")));
    TModelDedar_CollectionItem* cab = model.ItemDedar();
    TArrSect_ListCollection* grid = cab->Sect();
    ASSERT_EQ(cab->Doors()->Count(), 1);
    EXPECT_EQ(cab->Doors()->GrupDoor(0)->TypeDoor(), TGrupDoors_CollectionItem::RazdvigDoor);
    EXPECT_EQ(cab->Doors()->GrupDoor(0)->Doors()->Count(), 2);
    EXPECT_TRUE(grid->HasLampElem());
    // Two columns divided by a post that runs the full height, shelves across both.
    int first = -1, last = -1;
    EXPECT_NE(grid->RightStoikCoord(0, first, last), -1);
    EXPECT_TRUE(grid->RightFullHeight(0));
    EXPECT_EQ(grid->BottomStoikCoord(0, first, last), 1);
    EXPECT_EQ(model.SysParam()->SysID(), 1);
}
