/*
 * Turns the parts list of the model's first cabinet into consumption rows and stores them as the
 * whole set of one document, keyed by its date and number. RashodRows only builds values in memory
 * and writes nothing. WriteRashod then deletes what the key held and inserts the given rows in one
 * transaction, so the order delete, insert, commit matters.
 */
#include "editor/SketchRashod.h"

#include "model/ElemTypeInfo.h"
#include "model/ModelDedar.h"
#include "model/RefData.h"
#include "platform/data/SqlConnection.h"
#include "platform/data/SqlParams.h"

std::vector<TRashodRow> RashodRows(const TModelDedar_ListCollection& model, RefData& ref, int tolstDvpRash) {
    std::vector<TRashodRow> rows;
    if (model.Count() == 0) return rows;  // no cabinet, no parts list
    const TArrComplect_ListCollection* lines = model.GetItem(0)->Compl();
    for (int i = 0; i < lines->Count(); ++i) {
        const TComplect_CollectionItem* c = lines->GetItem(i);
        if (!ref.HasElemType(c->TypeComplect())) continue;
        TRashodRow r;
        // Counted from the rows already kept, not from i, so a skipped line leaves no gap: when
        // the second of three lines is skipped, the ids are 10 and 20.
        r.rashId = int(rows.size() + 1) * kRashodIdStep;
        r.typeElemId = c->TypeComplect();
        r.edIzm = c->EdIzm();
        r.kol = c->KolNorm();
        r.cena = RoundMoney(c->CenaSum());
        r.tolst = c->TypeComplect() == kFibreboardType && tolstDvpRash != 0 ? Fixed(tolstDvpRash) : c->Tolst();
        r.colorName = c->Color()->C()->KodKolor();
        r.power = c->Power();
        if (!TComplect_CollectionItem::IsMeasuredUnit(c->EdIzm())) r.razmer = c->SizeText().left(kRashodRazmerLength);
        rows.push_back(std::move(r));
    }
    return rows;
}

// With empty `rows` the delete still runs, so a document whose parts list became empty ends with
// no consumption rows.
void WriteRashod(SqlConnection& connection, const QDateTime& docDate, int docN, const QVariant& systId,
                 const std::vector<TRashodRow>& rows) {
    const QString where = QStringLiteral("RASHOD");
    SqlTransaction transaction(connection);
    PreparedStatements statements(connection);
    Params key;
    key.Add(QStringLiteral("DOCDATE")).value = docDate;
    key.Add(QStringLiteral("DOCN")).value = docN;
    statements.run(QStringLiteral("delete from RASHOD where (DOCDATE=:DOCDATE) and (DOCN=:DOCN)"), key, where);
    const QString insert = QStringLiteral(
        "insert into RASHOD (DOCDATE, DOCN, RASHID, SYSTID, TYPEELEMID, RAZMER, EDIZM, TOLST, POWER, COLORNAME, KOL, "
        "CENA) values (:DOCDATE, :DOCN, :RASHID, :SYSTID, :TYPEELEMID, :RAZMER, :EDIZM, :TOLST, :POWER, :COLORNAME, "
        ":KOL, :CENA)");
    for (const TRashodRow& r : rows) {
        // A fresh copy of the two key parameters for each row; adding to `key` itself would pile
        // one row's parameters onto the next.
        Params p = key;
        p.Add(QStringLiteral("RASHID")).value = r.rashId;
        p.Add(QStringLiteral("SYSTID")).value = systId;
        p.Add(QStringLiteral("TYPEELEMID")).value = r.typeElemId;
        p.Add(QStringLiteral("RAZMER")).value = r.razmer;
        p.Add(QStringLiteral("EDIZM")).value = r.edIzm;
        p.Add(QStringLiteral("TOLST")).value = QVariant::fromValue(r.tolst);
        p.Add(QStringLiteral("POWER")).value = QVariant::fromValue(r.power);
        p.Add(QStringLiteral("COLORNAME")).value = r.colorName;
        p.Add(QStringLiteral("KOL")).value = QVariant::fromValue(r.kol);
        p.Add(QStringLiteral("CENA")).value = QVariant::fromValue(r.cena);
        statements.run(insert, p, where);
    }
    // Reached only when the delete and every insert went through; an exception from a statement
    // skips it.
    transaction.commit();
}
