// Main and catalogue as two databases: the rows main keeps copies of (element types, door
// systems) follow every save in the catalogue, and a supplier chosen for a colour row is
// copied into the catalogue's customers, which the colour rows read their names from.
#include "app/Syst.h"
#include "app/TypeElem.h"
#include "app/ZakazFirmDedar.h"
#include "lib/tree/TDBTreeAvtomat.h"
#include "tests/app_catalog/CatalogueFixture.h"
#include "tests/fixtures/db/TestDatabase.h"

#include <QFile>

namespace {

class SplitCatalogueTest : public CatalogueTest {
protected:
    SplitCatalogueTest() {
        // The catalogue becomes a copy of the demo file of its own.
        main->close();
        EXPECT_TRUE(QFile::copy(demo.file("dedar.fdb"), demo.file("catalogue.fdb")));
        main = demo.open(QStringLiteral("dedar.fdb"), QStringLiteral("ADMIN"));
        catalogue = demo.open(QStringLiteral("catalogue.fdb"), QStringLiteral("ADMIN"));
        SetDedarConnections(main.get(), catalogue.get());
        dmDedar().ReopenFirm();
    }
    ~SplitCatalogueTest() override {
        host.reset();
        SetDedarConnections(main.get(), main.get());
        catalogue->close();
    }
    // The first column of a query on the catalogue database.
    QString CatalogueColumn(const QString& sql) { return FirstColumn(catalogue.get(), sql); }
    std::unique_ptr<SqlConnection> catalogue;
};

TEST_F(SplitCatalogueTest, TypesAndSystemsSavedInTheCatalogueReachMainsCopies) {
    auto* types = Open<TfmTypeElem>();
    types->DBTreeAvtomat->GotoNode(6);
    EXPECT_EQ(Shown(types->itTypeElem, "TYPEELEMID"), "14 15");
    types->itTypeElem.Locate("TYPEELEMID", 14);
    types->itTypeElem.Edit();
    types->itTypeElem.FieldByName("NAMETYPEELEM").SetAsString("Лампа LED");
    types->itTypeElem.Post();
    types->itTypeElem.Append();
    types->itTypeElem.FieldByName("NAMETYPEELEM").SetAsString("Датчик");
    types->itTypeElem.Post();
    EXPECT_EQ(Column("SELECT NAMETYPEELEM FROM TYPEELEM WHERE TYPEELEMID IN (14, 122) ORDER BY 1"), "Датчик Лампа LED");

    auto* systems = Open<TfmSyst>();
    systems->itSyst.Locate("SYSTID", 2);
    systems->itSyst.Delete();
    EXPECT_EQ(Column("SELECT COUNT(*) FROM SYST WHERE SYSTID = 2"), "0");
    EXPECT_EQ(CatalogueColumn("SELECT COUNT(*) FROM SYST WHERE SYSTID = 2"), "0");
}

TEST_F(SplitCatalogueTest, AChosenSupplierIsCopiedIntoTheCatalogue) {
    Exec("INSERT INTO FIRMS (KODF, NAMEF, FIRMTREEID, FIO) VALUES (9, 'Новый поставщик', 4, 'Бойко')");
    auto* types = Open<TfmTypeElem>();
    types->DBTreeAvtomat->GotoNode(6);
    types->itTypeElem.Locate("TYPEELEMID", 14);
    WhenModal<TfmZakazFirmDedar>([](TfmZakazFirmDedar& book) {
        book.DBTreeAvtomat->GotoNode(4);
        book.itFirms.Locate("KODF", 9);
        book.acOk->trigger();
    });
    types->ChooseSupplier();
    EXPECT_EQ(types->itColorElem.FieldByName("NAMEF").AsString(), "Новый поставщик");
    types->itColorElem.Post();
    EXPECT_EQ(CatalogueColumn("SELECT NAMEF FROM FIRMS WHERE KODF = 9"), "Новый поставщик");
    types->itRazm.First();  // the colour rows read again show the supplier's name
    EXPECT_TRUE(Shown(types->itColorElem, "NAMEF").contains("Новый поставщик"));
}

}  // namespace
