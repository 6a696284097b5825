/*
 * Holds one sketch row with its dependent data sets and moves the model between that row and
 * memory. OpenZakaz() selects the row and leaves it in edit state; details are read only when
 * OpenDetails() asks and are dropped whenever the row changes. Each post is applied to the
 * database at once through AfterPost, which then rereads the row and notifies the window. Save()
 * adds a transaction and checks for changes made at other workstations, using the originals kept
 * by the row, while the load flags guard sketches that were not fully read.
 */
#include "editor/DrawDedarRow.h"

#include "editor/SketchRashod.h"
#include "lib/UserProg.h"
#include "lib/VMess.h"
#include "lib/db/DataSetHelpers.h"
#include "model/FirmDedarSets.h"
#include "model/ModelDedar.h"
#include "model/RefData.h"
#include "model/StoredSketch.h"
#include "model/db/TdmDedar.h"
#include "platform/base/Abort.h"
#include "platform/base/DialogService.h"
#include "platform/data/NewId.h"
#include "platform/data/SqlConnection.h"

namespace {

const QString kDocDate = QStringLiteral("DOCDATE");
const QString kDocN = QStringLiteral("DOCN");
const QString kBlob = QStringLiteral("MODELSHKAF");
const QString kMark = QStringLiteral("COMPRESSION");

// The pointer to member lets one constant table describe the details of every TDrawDedarRow:
// this->*member picks the data set of the object at hand. The flag selects the catalogue
// connection instead of the main one.
struct Detail {
    TSQLClientDataSet TDrawDedarRow::*member;
    const char* name;
    const char* sql;
    bool catalogue;
};

// The master's fields appear as parameters of the same names.
const Detail kDetails[] = {
    {&TDrawDedarRow::itSyst, "itSyst", "select * from SYST where (SYSTID=:SYSTID)", true},
    {&TDrawDedarRow::iqZak, "iqZak", "select * from GROUPZAKAZ where (GROUPZAKID=:GROUPZAKID)", false},
    {&TDrawDedarRow::itZaks, "itZaks",
     "select GROUPZAKID, NZAKAZ, NZAKNEOF, DATAOPLAT from GROUPZAKAZ where GROUPZAKID=:GROUPZAKID", false},
    {&TDrawDedarRow::itFirms, "itFirms", "select * from FIRMS where (KODF=:KODF)", false},
    {&TDrawDedarRow::itTochk, "itTochk", "select * from TOCHK where (TOCHKID=:TOCHKID)", false},
    {&TDrawDedarRow::itRash, "itRash", "select * from RASHOD where (DOCDATE=:DOCDATE) and (DOCN=:DOCN)", false},
    {&TDrawDedarRow::iqCalcZak, "iqCalcZak", "select * from CALCZAK where (DocDate=:DocDate) And(DocN=:DocN)",
     false},
};

// Gives the current value, including one typed into a pending edit. StoredOf() is its counterpart
// for comparisons with the database.
QVariant FieldOf(const DataSet& master, const QString& name) {
    if (!master.Active() || master.IsEmpty()) return {};
    const Field* f = master.FindField(name);
    return f ? f->Value() : QVariant();
}

// The value as read or last written, whatever a pending edit holds.
QVariant StoredOf(const DataSet& row, const QString& name) {
    if (!row.Active() || row.IsEmpty()) return {};
    const Field* f = row.FindField(name);
    return f ? f->OldValue() : QVariant();
}

// Reopens a detail with its parameters taken from the master's fields of the same names.
void Reopen(TSQLClientDataSet& detail, const DataSet& master) {
    detail.Close();
    // Names are upper-cased to match the master's fields: iqCalcZak writes :DocDate, which is
    // looked up as DOCDATE. With an empty master the parameters become null, and since SQL
    // equality with null is never true, the detail opens empty.
    for (Param& p : detail.Params()) p.value = FieldOf(master, p.name.toUpper());
    detail.Open();
}

}  // namespace

TDrawDedarRow::TDrawDedarRow(SqlConnection* main, SqlConnection* catalogue) : main_(main) {
    defineDataSets(main, catalogue);
}

// Runs once, from the constructor. Several handlers capture this, so the object must stay at its
// address while its data sets are in use.
void TDrawDedarRow::defineDataSets(SqlConnection* main, SqlConnection* catalogue) {
    itZakaz.Name = QStringLiteral("itZakaz");
    itZakaz.SetConnection(main);
    itZakaz.SetCommandText(QStringLiteral(
        "SELECT * FROM ZAKAZ WHERE (DOCDATE=:DOCDATE) AND (DOCN=:DOCN) ORDER BY DOCDATE,DOCN"));
    itZakaz.TableName = QStringLiteral("ZAKAZ");
    itZakaz.KeyFields = {kDocDate, kDocN};
    itZakaz.UpdatableFields = {"GROUPZAKID", "SYSTID",     kMark,   "ESKIZN",    "SUMZAKAZDOLL",
                               "CHISTOV",    "USERNAME",   "DATECREATE", kBlob, "TYPEMODEL",
                               "KOEFNACENK", "SKIDKA"};
    // Defaults for any appended row. SYSTID 1 is only a starting value: NewSketch() replaces it
    // with the firm's default before posting.
    itZakaz.OnNewRecord = [](DataSet& d) {
        d.FieldByName(QStringLiteral("USERNAME")).SetAsString(UserProg.UserName);
        d.FieldByName(QStringLiteral("SYSTID")).SetAsInteger(1);
        d.FieldByName(QStringLiteral("DATECREATE")).SetValue(QDateTime::currentDateTime());
        d.FieldByName(QStringLiteral("TYPEMODEL")).SetAsString(QStringLiteral("2D"));
        d.FieldByName(QStringLiteral("KOEFNACENK")).SetValue(QVariant::fromValue(Firm_Dedar_Sets().KoefNacenk));
    };
    // Every post is written at once; the row is read again, and the window follows it. A
    // save of the model says itself what became of a write the lost connection cut short.
    itZakaz.AfterPost = [this](DataSet& d) {
        // During Save() a lost connection has to come out as an exception, because Save() must
        // find out whether the commit arrived. For any other post the message is shown here. If
        // the apply fails by exception, afterWrite() is skipped and the row is not reread.
        ApplyUpdatesOrAbort(d, saving_ ? LinkLost::Throw : LinkLost::Show);
        afterWrite();
    };
    itZakaz.AfterDelete = [](DataSet& d) { ApplyDataSetUpdates(d, 2); };

    for (const Detail& d : kDetails) {
        // Each detail gets its connection, query and immediate writing from the table; the
        // settings particular to itRash and iqCalcZak follow after the loop.
        TSQLClientDataSet& ds = this->*d.member;
        ds.Name = QLatin1String(d.name);
        ds.SetConnection(d.catalogue ? catalogue : main);
        ds.SetCommandText(QString::fromUtf8(d.sql));
        ds.AfterPost = [](DataSet& s) { ApplyDataSetUpdates(s, 1); };
        ds.AfterDelete = [](DataSet& s) { ApplyDataSetUpdates(s, 2); };
    }
    // Consumption rows are numbered by the library's new-id helper, so two workstations
    // adding rows at once never collide.
    itRash.TableName = QStringLiteral("RASHOD");
    itRash.KeyFields = {kDocDate, kDocN, QStringLiteral("RASHID")};
    itRash.UpdatableFields = {"SYSTID", "TYPEELEMID", "RAZMER", "EDIZM", "TOLST", "POWER", "COLORNAME", "KOL", "CENA"};
    itRash.NewIdField = QStringLiteral("RASHID");
    itRash.OnNewRecord = [this](DataSet& d) {
        // Shown at once; the apply takes the maximum again just before the insert.
        d.FieldByName(QStringLiteral("RASHID")).SetAsLargeInt(MaxPlusOne(*main_, itRash.TableName, itRash.NewIdField));
        d.FieldByName(kDocDate).SetValue(FieldOf(itZakaz, kDocDate));
        d.FieldByName(kDocN).SetValue(FieldOf(itZakaz, kDocN));
    };
    // Copies the keys of the open sketch, so a new calculation row belongs to it.
    iqCalcZak.OnNewRecord = [this](DataSet& d) {
        d.FieldByName(QStringLiteral("CALCZAKID")).SetAsInteger(0);
        d.FieldByName(kDocDate).SetValue(FieldOf(itZakaz, kDocDate));
        d.FieldByName(kDocN).SetValue(FieldOf(itZakaz, kDocN));
    };

    iqGetMaxZakN.Name = QStringLiteral("iqGetMaxZakN");
    iqGetMaxZakN.SetConnection(main);
    iqGetMaxZakN.SetSQL(QStringLiteral("select * from GETZAKAZN"));
}

// Without a row this is an invalid date, and DocN() is 0; callers for whom that matters check
// HasRow() first.
QDateTime TDrawDedarRow::DocDate() const { return FieldOf(itZakaz, kDocDate).toDateTime(); }
int TDrawDedarRow::DocN() const { return FieldOf(itZakaz, kDocN).toInt(); }

QString TDrawDedarRow::sketchName() const {
    return QStringLiteral("Эскиз № %1 от %2").arg(DocN()).arg(DocDate().toString(QStringLiteral("dd.MM.yyyy")));
}

// ---- opening and new rows

bool TDrawDedarRow::OpenZakaz(const QDateTime& docDate, int docN) {
    // The system list is opened on first use and left open for later sketches.
    if (TdmDedar* refData = &dmDedar(); !refData->itSys.Active()) refData->itSys.Open();
    // A pending edit is settled while the old keys are still in place. If writing it aborts, the
    // exception leaves before Close(), and the old sketch stays open.
    if (itZakaz.State() == DataSetState::Edit || itZakaz.State() == DataSetState::Insert) itZakaz.CheckBrowseMode();
    itZakaz.Close();
    itZakaz.ParamByName(kDocDate).value = docDate;
    itZakaz.ParamByName(kDocN).value = docN;
    itZakaz.Open();
    // Details belong to the previous keys, so they are closed even when no new row was found.
    closeDetails();
    // On false the data set is open but empty, and the window has not been notified.
    if (itZakaz.IsEmpty()) return false;
    // Fields can then be assigned directly; code that posts has to call Edit() again before
    // further changes.
    itZakaz.Edit();
    if (AfterRowChange) AfterRowChange();
    return true;
}

void TDrawDedarRow::closeDetails() {
    for (const Detail& d : kDetails) (this->*d.member).Close();
    // Clearing the flag is what makes the next OpenDetails() query again.
    detailsCurrent_ = false;
}

void TDrawDedarRow::OpenDetails() {
    // Repeated calls cost nothing until closeDetails() runs, so callers can ask for the details
    // whenever they need them.
    if (detailsCurrent_) return;
    Reopen(itSyst, itZakaz);
    Reopen(iqZak, itZakaz);
    Reopen(itZaks, itZakaz);
    // The customer is keyed by KODF from the order, so iqZak has to be open before this line.
    Reopen(itFirms, iqZak);
    Reopen(itRash, itZakaz);
    Reopen(iqCalcZak, itZakaz);
    // Set last: if a query throws, the flag stays false and the next call reads all of them again.
    detailsCurrent_ = true;
}

// Takes the number that GETZAKAZN returns. Only when it returns no row is the number derived from
// the existing sketches and the generator set to match.
int TDrawDedarRow::NewSketchNumber() {
    iqGetMaxZakN.Close();
    iqGetMaxZakN.Open();
    if (!iqGetMaxZakN.IsEmpty()) {
        const int number = iqGetMaxZakN.FieldByName(QStringLiteral("DOCNNEW")).AsInteger();
        iqGetMaxZakN.Close();
        return number;
    }
    iqGetMaxZakN.Close();
    const MaxAndCount docs = dmDedar().MaxDocN();
    // The count tells an empty table from a real maximum: no sketches give 1, while a maximum of
    // 41 gives 42.
    const int number = docs.count == 0 ? 1 : (docs.max + 1 > 0 ? docs.max + 1 : 0);
    SqlQuery setGenerator(main_);
    // Moves the generator to the number being handed out, so that the next increment goes past it.
    // The statement takes no parameters, hence the text is joined; the value is an int.
    setGenerator.SetSQL(QStringLiteral("SET GENERATOR ZAKAZN TO ") + QString::number(number));
    setGenerator.ExecSQL();
    return number;
}

int TDrawDedarRow::NewSketch(const QDate& today) {
    const int number = NewSketchNumber();
    // Midnight, because DOCDATE is matched by equality: a time of day in the key would keep later
    // lookups by date from finding the row.
    const QDateTime date(today, QTime(0, 0));
    // Sets the query's parameters to the new keys and settles the previous sketch. The result is
    // ignored, as no row is expected yet; without these parameters the reread after the post would
    // look for the old sketch.
    OpenZakaz(date, number);
    itZakaz.Append();
    itZakaz.FieldByName(kDocDate).SetValue(date);
    itZakaz.FieldByName(kDocN).SetAsInteger(number);
    // Comes after Append(), whose OnNewRecord has just set SYSTID to 1.
    itZakaz.FieldByName(QStringLiteral("SYSTID")).SetAsInteger(Firm_Dedar_Sets().IDSysDefault);
    itZakaz.Post();
    return number;
}

void TDrawDedarRow::DeleteRow() {
    if (!HasRow()) return;
    // Drops unsaved field changes, so that they are not written just before the row disappears.
    if (itZakaz.State() != DataSetState::Browse) itZakaz.Cancel();
    itZakaz.Delete();  // applied at once
}

// ---- the model

bool TDrawDedarRow::LoadModel(TModelDedar_ListCollection& model) {
    // Both flags describe the latest read only. A failed read and a partial one are kept apart
    // because DiffersFromRow() ignores the first but still compares after the second.
    loadFailed_ = loadPartial_ = false;
    try {
        // The reader shows what a partial read skipped.
        loadPartial_ = !LoadSketch(model, FieldOf(itZakaz, kMark).toString(), FieldOf(itZakaz, kBlob).toByteArray())
                            .clean();
    } catch (const ESketchError& e) {
        // Remembered so that Save() asks before replacing data that could not be read.
        loadFailed_ = true;
        ShowError(QStringLiteral("%1 не прочитан: %2\nОн не будет записан поверх без Вашего подтверждения.")
                      .arg(sketchName(), e.message()));
    }
    return !loadFailed_ && !loadPartial_;
}

// The original bytes, unaffected by a pending edit, which makes them fit for detecting changes
// made elsewhere.
QByteArray TDrawDedarRow::StoredData() const { return StoredOf(itZakaz, kBlob).toByteArray(); }

QByteArray TDrawDedarRow::GetSaveData(const TModelDedar_ListCollection& model) const {
    // Encodes in the form the row already uses. The comparison is by bytes, so an unchanged model
    // encoded the other way would look changed.
    const bool zlib = StoredOf(itZakaz, kMark).toString() == kSketchZlib;
    return EncodeSketch(model.GetXMLText(), zlib).Data;
}

bool TDrawDedarRow::DiffersFromRow(const TModelDedar_ListCollection& model) const {
    // After a failed read the model does not represent the row, so no difference is reported.
    return HasRow() && !loadFailed_ && GetSaveData(model) != StoredData();
}

// Queries the database directly, because itZakaz only knows what it read earlier. False means the
// row no longer exists, and both outputs are then left untouched.
bool TDrawDedarRow::readStored(QString& compression, QByteArray& data) const {
    SqlQuery stored(main_);
    stored.SetSQL(QStringLiteral("select COMPRESSION, MODELSHKAF from ZAKAZ where (DOCDATE=:DOCDATE) and (DOCN=:DOCN)"));
    stored.ParamByName(kDocDate).value = DocDate();
    stored.ParamByName(kDocN).value = DocN();
    stored.Open();
    if (stored.IsEmpty()) return false;
    compression = stored.FieldByName(kMark).AsString();
    data = stored.FieldByName(kBlob).AsBytes();
    return true;
}

bool TDrawDedarRow::confirmOverwrite() {
    return AskOverwrite(QStringLiteral("%1 сохранён с другого рабочего места после того, как Вы его открыли.\n"
                                       "Записать Вашу модель поверх него?\n"
                                       "«Нет»: ничего не записывать, окно останется открытым, и модель можно "
                                       "сохранить в файл (Файл, «Сохранить как»).")
                            .arg(sketchName()),
                        QStringLiteral("Сохранение"));
}

void TDrawDedarRow::afterWrite() {
    // Takes up what the database now holds, so that later comparisons start from the written
    // state. The window is notified last, when row and details agree.
    itZakaz.Refresh();
    closeDetails();  // the order may have changed
    if (AfterRowChange) AfterRowChange();
}

// The answer to the commit was lost: what the row holds now (read over a fresh attachment)
// says whether the model was written.
TSketchSave TDrawDedarRow::settleLostAnswer(const QString& mark, const QByteArray& data) {
    QString storedMark;
    QByteArray storedData;
    try {
        // Both the mark and the bytes must match what was sent. A missing row or different content
        // means that the write did not arrive, and control falls through to the last message.
        if (readStored(storedMark, storedData) && storedMark == mark && storedData == data) {
            // Written: the pending change is settled (the apply finds it stored, writes nothing).
            ApplyUpdatesOrAbort(itZakaz);
            afterWrite();
            ShowMessage(QStringLiteral("Связь с базой данных прервалась во время записи, но %1 записан.")
                            .arg(sketchName()));
            return TSketchSave::Saved;
        }
    } catch (const EAbort&) {
        return TSketchSave::Failed;
    } catch (const DbError& e) {
        ShowError(QStringLiteral("Связь с базой данных прервалась во время записи: неизвестно, записан ли %1. "
                                 "Модель осталась в окне.\n\n%2")
                      .arg(sketchName(), e.message()));
        return TSketchSave::Failed;
    }
    ShowError(QStringLiteral("%1 не записан: связь с базой данных прервалась во время записи. Модель осталась в "
                             "окне; сохраните её ещё раз.")
                  .arg(sketchName()));
    return TSketchSave::Failed;
}

// Returns Declined when the user refuses to overwrite and Failed when nothing was confirmed as
// written; in both cases the model stays in memory. The checks run before the transaction starts,
// so no transaction is held open while a question waits for an answer.
TSketchSave TDrawDedarRow::Save(const TModelDedar_ListCollection& model) {
    if (!HasRow()) {
        ShowError(QStringLiteral("Эскиз не открыт: сохранять некуда."));
        return TSketchSave::Failed;
    }
    if ((loadFailed_ || loadPartial_) &&
        !AskOverwrite(QStringLiteral("%1 не был прочитан из базы данных%2. Записать текущую модель поверх того, "
                                     "что в нём хранится?")
                          .arg(sketchName(), loadFailed_ ? QString() : QStringLiteral(" целиком")),
                      QStringLiteral("Сохранение")))
        return TSketchSave::Declined;
    // Declared outside the try block because the handler for a lost answer compares these exact
    // bytes with the stored ones.
    TStoredSketch stored;
    bool posted = false;  // the row took the change, within the transaction of the save
    try {
        QString mark;
        QByteArray data;
        if (!readStored(mark, data)) {
            ShowError(QStringLiteral("%1 удалён из базы данных с другого рабочего места. Сохраните модель в файл "
                                     "(Файл, «Сохранить как»).")
                          .arg(sketchName()));
            return TSketchSave::Failed;
        }
        // Detects a save from elsewhere: if the row was opened with bytes A and the database now
        // holds B, the user is asked first. The mark is compared too, as it decides how the bytes
        // are read.
        if (data != StoredData() || mark != StoredOf(itZakaz, kMark).toString()) {
            if (!confirmOverwrite()) return TSketchSave::Declined;
            // What is stored now becomes the row's original, so the write is not refused as
            // stale.
            if (!OpenZakaz(DocDate(), DocN())) return TSketchSave::Failed;
        }
        // Encoded before the transaction begins, so a failure here leaves the database untouched.
        stored = SaveSketch(model);
        // The consumption rows first: a sketch row the database refuses takes them back.
        SqlTransaction transaction(*main_);
        writeRashod(model);
        // The row may be browsing after an earlier post, as after NewSketch() or a previous save.
        if (itZakaz.State() == DataSetState::Browse) itZakaz.Edit();
        // An uncompressed sketch is marked with null, not with an empty string.
        itZakaz.FieldByName(kMark).SetValue(stored.Compression.isEmpty() ? QVariant() : QVariant(stored.Compression));
        itZakaz.FieldByName(kBlob).SetValue(stored.Data);
        // Set just around the post; both handlers below clear it as well, otherwise a later
        // ordinary post would throw on a lost connection instead of showing a message.
        saving_ = true;
        itZakaz.Post();
        saving_ = false;
        // From here until the commit returns, the row believes its change is stored while the
        // database may still refuse it. A failed Post() leaves this false, and no reread is
        // needed.
        posted = true;
        transaction.commit();
    } catch (const EAbort&) {
        saving_ = false;
        return TSketchSave::Failed;  // shown where it was refused
    } catch (const DbError& e) {
        saving_ = false;
        TSketchSave result = TSketchSave::Failed;
        // Only an unknown outcome needs a look at the database; with other errors the write is
        // known to have failed.
        if (e.kind() == DbError::Kind::OutcomeUnknown) result = settleLostAnswer(stored.Compression, stored.Data);
        else ShowError(e.message());
        // The row counts the change as written though its transaction failed: it reads what
        // is stored again, so that the next save writes without asking. Where that cannot be
        // read now, the next save asks whether to overwrite.
        if (posted && result == TSketchSave::Failed) {
            try {
                OpenZakaz(DocDate(), DocN());
            } catch (const DbError&) {
            } catch (const EAbort&) {
            }
        }
        return result;
    }
    // The row now holds the whole model, so the next save has no reason to ask about an incomplete
    // read.
    loadFailed_ = loadPartial_ = false;
    return TSketchSave::Saved;
}

void TDrawDedarRow::writeRashod(const TModelDedar_ListCollection& model) {
    RefData* ref = CurrentRefData();
    if (!ref) return;  // no catalogue to tell the element types by
    // Runs inside the transaction of Save(), on the same connection, so consumption rows and
    // sketch stand or fall together. The rows are worked out from the model being saved, not from
    // the open itRash.
    WriteRashod(*main_, DocDate(), DocN(), FieldOf(itZakaz, QStringLiteral("SYSTID")),
                RashodRows(model, *ref, Firm_Dedar_Sets().TolstDVPRash));
}

void TDrawDedarRow::CancelAndReload(TModelDedar_ListCollection& model) {
    if (!itZakaz.Active()) return;
    // Must precede OpenZakaz(), which would otherwise settle the pending edit by writing the very
    // changes being dropped.
    itZakaz.Cancel();
    // If the sketch no longer exists, the model is left as it is; LoadModel() itself reports a
    // failed read.
    if (OpenZakaz(DocDate(), DocN())) LoadModel(model);
}
