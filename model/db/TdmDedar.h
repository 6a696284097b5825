#pragma once
// The reference-data module: the datasets of the cabinet business's reference data that
// the windows open (colours, element types with their sizes and colour prices, the firm
// row, units, door systems, materials, door types, shops, order types, staff by department,
// currency names, price lists, maxima and document numbers), and the lookups of the model
// and the scripts (RefData). The lookups read the catalogue tables once into memory and
// answer from there; rates are read once per currency and date. Before a recalculation
// FollowStored() asks the databases' change marks which of those tables changed since, on
// any workstation, and forgets what was read of them; Refresh() forgets everything (after
// the user changed catalogue data or rates here, and at every login).
//
// One module serves the program: dmDedar() creates it on first use, over the main and the
// catalogue connection that the login connects (SetDedarConnections), and makes it the
// current reference data; it lives until the program ends.
#include "lib/db/TableChanges.h"
#include "model/RefData.h"
#include "platform/data/SqlQuery.h"
#include "platform/data/TSQLClientDataSet.h"

#include <QDateTime>
#include <optional>
#include <vector>

class SqlConnection;

// A maximum of a number column (0 when there is no row) and the number of rows.
struct MaxAndCount {
    int max = 0;
    int count = 0;
};

class TdmDedar : public RefData {
    Q_OBJECT
public:
    // Opens the colours, the sizes, their colour prices and the firm row.
    TdmDedar(SqlConnection* main, SqlConnection* catalogue, QObject* parent = nullptr);

    // The datasets, in the module's order; each runs on the main or the catalogue
    // connection. Of the lookups only the rates read through one (iqKurs); the others answer
    // from the catalogue in memory, and their statements stay for the windows.
    TSQLClientDataSet itColors;     // current colours (OLDCOLOR not "Y"), by COLORNAME
    TSQLClientDataSet itTypeElem;   // element types by name; opening it opens the next two
    TSQLClientDataSet itRazm;       // the size records of itTypeElem's current type
    TSQLClientDataSet itColorElem;  // the colour prices of itRazm's current record
    TSQLClientDataSet itFirm;       // the firm row with the firm script; applied at once
    TSQLClientDataSet qrHeighMax;
    SqlStoredProc spSetEvent;       // posts a database event (EVENT)
    TSQLClientDataSet iqPriceDate, iqPrisePos, iqDoor;  // price lists; applied at once
    TSQLClientDataSet iqNeofN_Old, iqOfN_old, iqDocN;  // document numbers
    TSQLClientDataSet iqH;
    TSQLClientDataSet itNameVal, itEdIzm, itSys, itTypeMat, itTypeDoor;
    TSQLClientDataSet itTochk, iqMaxTochID;      // shops; a new one gets max + 1, applied at once
    TSQLClientDataSet itTypeZak;                 // order types, the same way
    TSQLClientDataSet itWhoPrin, itMeneg, itZamer, itProizv, itDostav, itMontag;  // staff 1..6
    TSQLClientDataSet iqMaxEskizN, iqMaxTypeZak, itSyst;
    SqlQuery iqDelRash;
    TSQLClientDataSet iqGetNameTypeEl;
    SqlQuery iqGetPrihCena;
    TSQLClientDataSet iqKurs, iqGetRazm;
    SqlQuery iqRazmCheck, iqColorCheck;

    // Points every dataset at these connections (a null one changes nothing) and forgets
    // what was read.
    void SetConnections(SqlConnection* main, SqlConnection* catalogue);

    // Opens the element types unless they are open.
    void OpenTypeElem();
    // What the login does before the firm script runs: closes and reopens the firm row and
    // forgets what was read, since the login may have connected another database set.
    void ReopenFirm();
    // FIRMSCRIPT of the current firm row; empty when there is none.
    QString FirmScript();

    // Document numbers: the largest DOCN of all sketches; the largest of the earlier
    // per-period numbers between two dates; the largest sketch number of an order (none for
    // an order without sketches).
    MaxAndCount MaxDocN();
    MaxAndCount MaxDocNNeof(const QDateTime& from, const QDateTime& to);
    MaxAndCount MaxDocNOfic(const QDateTime& from, const QDateTime& to);
    std::optional<int> MaxEskizN(int groupZakId);
    // Deletes the consumption rows of a sketch.
    void DelRash(const QDateTime& docDate, int docN);

    void Refresh() override;
    void FollowStored() override;

protected:
    const RefElemTypes& ElemTypes() override;
    const RefSizes& Sizes() override;
    const RefColorPrices& ColorPrices() override;
    const RefColors& Colors() override;
    std::optional<Fixed> ReadKursVal(const QString& currency, QDate date) override;

private:
    void defineDataSets();
    void pointAt(SqlConnection* main, SqlConnection* catalogue);  // a null one changes nothing
    void connectHandlers();
    void followTypeElem();  // itRazm follows the current element type
    int newId(TSQLClientDataSet& maxQuery, const QString& field);
    SqlConnection& catalogue();

    // The tables the lookups keep in memory, by the connection their marks are read from.
    struct Followed {
        SqlConnection* connection;
        TableChanges changes;
    };
    void followTables();
    void forget(const QString& table);

    SqlConnection* main_ = nullptr;
    SqlConnection* catalogue_ = nullptr;  // the catalogue tables are read from it
    std::vector<Followed> followed_;
    std::optional<RefElemTypes> types_;
    std::optional<RefSizes> sizes_;
    std::optional<RefColorPrices> prices_;
    std::optional<RefColors> colors_;
};

// The connections of the module: the login sets them once connected (tests set their own).
// When the module exists, it is pointed at them.
void SetDedarConnections(SqlConnection* main, SqlConnection* catalogue);
// The catalogue connection given to SetDedarConnections (null before); the script host
// reads the stored scripts through it.
SqlConnection* DedarCatalogueConnection();
// The main connection given to SetDedarConnections (null before); the sketch editor keeps
// its row through it.
SqlConnection* DedarMainConnection();
// The module, created on first use (owned by the application) and made the current
// reference data.
TdmDedar& dmDedar();
// The module when it has been created, else null.
TdmDedar* FindDmDedar();
