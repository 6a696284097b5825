#pragma once
// The sketch row of an editor window and the rows around it: the ZAKAZ row that keeps the
// model (its number and defaults when new, opening, loading the model from the blob by its
// COMPRESSION mark, saving it back), and the door system, order, customer, shop, consumption
// and calculation rows that the editor's windows read beside it.
//
// Saving never overwrites silently: a row whose blob could not be read is written over only
// after the user confirms it, and a blob that another editor stored since this one read it
// is overwritten only when the user says so. When the answer to a save's commit is lost, the
// row is read again over a fresh attachment and the user told whether the model was written.
//
//   TDrawDedarRow row(mainConnection, catalogueConnection);
//   if (row.OpenZakaz(docDate, docN)) row.LoadModel(model);
//   ... edits ...
//   if (row.GetSaveData(model) != row.StoredData()) row.Save(model);
#include "platform/data/SqlQuery.h"
#include "platform/data/TSQLClientDataSet.h"

#include <QDateTime>
#include <QString>
#include <functional>

class SqlConnection;
class TModelDedar_ListCollection;

enum class TSketchSave {
    Saved,     // the row holds the model now
    Declined,  // the user chose not to write over what the row holds
    Failed,    // the database refused; the error was shown and the change stays in the row
};

class TDrawDedarRow {
public:
    TDrawDedarRow(SqlConnection* main, SqlConnection* catalogue);

    TSQLClientDataSet itZakaz;    // the sketch row, by DOCDATE and DOCN
    // The rows around it, read for the current row by OpenDetails (opening a sketch needs
    // none of them, so none is read before a window asks).
    TSQLClientDataSet itSyst;     // its door system (catalogue), by SYSTID
    TSQLClientDataSet iqZak;      // its order (GROUPZAKAZ), by GROUPZAKID
    TSQLClientDataSet itZaks;     // the order's numbers, reopened after every move of the row
    TSQLClientDataSet itFirms;    // the customer of the order, by KODF
    TSQLClientDataSet itTochk;    // the shop printed on reports, by TOCHKID
    TSQLClientDataSet itRash;     // material consumption rows of the sketch
    TSQLClientDataSet iqCalcZak;  // calculation rows of the sketch
    SqlQuery iqGetMaxZakN;        // the selectable procedure GETZAKAZN: DOCNNEW

    // Runs after the row was opened or posted (the window takes the row's date and door
    // system into the model).
    std::function<void()> AfterRowChange;

    // --- Opening and new rows
    // Opens the row (posting a pending edit of the previous one first); a found row is left
    // in edit state. False when there is no such row.
    bool OpenZakaz(const QDateTime& docDate, int docN);
    // Opens the rows around the current row unless they are open for it already.
    void OpenDetails();
    // The number of a new sketch: DOCNNEW of GETZAKAZN; when it gives no row, the largest
    // DOCN + 1 (1 for an empty table, 0 when every number is negative), and the generator
    // ZAKAZN continues from it.
    int NewSketchNumber();
    // Creates the row of a new sketch dated `today` (no time) with the next number and posts
    // it; returns the number.
    int NewSketch(const QDate& today);
    // Drops a pending edit and deletes the row (a new sketch that the user cancelled). A
    // refusal is shown, then the silent abort.
    void DeleteRow();
    bool HasRow() const { return itZakaz.Active() && !itZakaz.IsEmpty(); }
    QDateTime DocDate() const;
    int DocN() const;

    // --- The model
    // Reads the model from the blob. When the blob cannot be read (damaged, of an unknown
    // coding, not a model), the reason is shown, the model keeps what it held and the row is
    // marked (LoadFailed): nothing is saved over it without the user's confirmation, and
    // closing asks nothing. A read that skipped damaged parts (shown by the reader) marks the
    // row as well (LoadPartial): saving it asks first. False unless the whole sketch was read.
    bool LoadModel(TModelDedar_ListCollection& model);
    bool LoadFailed() const { return loadFailed_; }
    bool LoadPartial() const { return loadPartial_; }
    // What saving would write into MODELSHKAF now: the zlib stream when the row's stored mark
    // is "ZLIB", else the model's text.
    QByteArray GetSaveData(const TModelDedar_ListCollection& model) const;
    // MODELSHKAF as read or last saved (not what a refused save left in the edit buffer).
    QByteArray StoredData() const;
    // Whether closing should ask to save: the row was read, and saving would change it.
    bool DiffersFromRow(const TModelDedar_ListCollection& model) const;
    // Writes the model into the row (compressed when the firm settings ask) and posts it,
    // and replaces the sketch's consumption rows (RASHOD) by those of its parts list, in one
    // transaction: a save that is refused or declined writes neither. Asks first when the row
    // could not be read, and when another editor stored the sketch since it was read here.
    TSketchSave Save(const TModelDedar_ListCollection& model);
    // Drops the pending changes of the row and reads the model from it again.
    void CancelAndReload(TModelDedar_ListCollection& model);

private:
    void defineDataSets(SqlConnection* main, SqlConnection* catalogue);
    void closeDetails();
    // The blob and mark the database holds now; false when the row is gone.
    bool readStored(QString& compression, QByteArray& data) const;
    bool confirmOverwrite();
    // What a write does next: the row read again, the rows around it forgotten.
    void afterWrite();
    TSketchSave settleLostAnswer(const QString& mark, const QByteArray& data);
    void writeRashod(const TModelDedar_ListCollection& model);
    QString sketchName() const;

    SqlConnection* main_;
    bool detailsCurrent_ = false;
    bool loadFailed_ = false;
    bool loadPartial_ = false;
    bool saving_ = false;  // the model's save posts the row
};
