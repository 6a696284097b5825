/*
 * Sets up two list windows over the main database; the working logic is in the base class. Each
 * constructor first hands the base its table, key, name field and data fields, then adds the grid
 * columns. Every column shown here draws on the key or on one of those fields, so a new column
 * needs its field in both places.
 */
#include "app/StaffBooks.h"

#include "platform/grid/GridColumn.h"

namespace {

// Window sizes in pixels; both windows share the height.
constexpr int kTochkWidth = 760;
constexpr int kTypeZakWidth = 257;
constexpr int kHeight = 340;
// The shares of the shops' columns in the fitted grid: the name, the address and the e-mail
// addresses are the long texts; the obsolete mark is a check box.
constexpr int kNameShare = 150, kAdressShare = 200, kPhonesShare = 110, kFaxesShare = 90, kMailShare = 140,
              kConstructorsShare = 110, kOldShare = 40;

}  // namespace

TfmTochk::TfmTochk(QWidget* owner)
    : TfmCatalogueList(owner, {.dataSetName = QStringLiteral("itTochk"),
                               .table = QStringLiteral("TOCHK"),
                               .keyField = QStringLiteral("TOCHKID"),
                               .nameField = QStringLiteral("TOCHKNAME"),
                               .fields = {QStringLiteral("TOCHKNAME"), QStringLiteral("ADRESS"),
                                          QStringLiteral("TELEPHONES"), QStringLiteral("FAXES"),
                                          QStringLiteral("E_MAIL"), QStringLiteral("CONSTRUCTORS"),
                                          QStringLiteral("OLDTOCHK")},
                               .mainDatabase = true}) {
    setObjectName(QStringLiteral("fmTochk"));
    setWindowTitle(QStringLiteral("Точки"));
    resize(kTochkWidth, kHeight);
    deBrows->AddColumn(QStringLiteral("TOCHKID"), QStringLiteral("ID")).SetVisible(false);
    // The shares of the visible columns add up to 840 in a window 760 wide, so they are
    // proportions and not final widths: the name's 150 is just under 18 percent.
    deBrows->AddColumn(QStringLiteral("TOCHKNAME"), QStringLiteral("Название точки")).SetWidth(kNameShare);
    deBrows->AddColumn(QStringLiteral("ADRESS"), QStringLiteral("Адрес")).SetWidth(kAdressShare);
    deBrows->AddColumn(QStringLiteral("TELEPHONES"), QStringLiteral("Телефоны")).SetWidth(kPhonesShare);
    deBrows->AddColumn(QStringLiteral("FAXES"), QStringLiteral("Факсы")).SetWidth(kFaxesShare);
    deBrows->AddColumn(QStringLiteral("E_MAIL"), QStringLiteral("Эл. адреса")).SetWidth(kMailShare);
    deBrows->AddColumn(QStringLiteral("CONSTRUCTORS"), QStringLiteral("Конструктора")).SetWidth(kConstructorsShare);
    // Held by reference, so the settings below reach the grid's own column and not a copy.
    GridColumn& old = deBrows->AddColumn(QStringLiteral("OLDTOCHK"), QStringLiteral("Стар"));
    old.SetWidth(kOldShare);
    old.SetCheckboxes(true, QStringLiteral("Y"), QStringLiteral("N"));
    old.SetTitleHint(QStringLiteral("Точка больше\nне действует"));
    // Column 1 is the name, because the hidden key was added first and takes position 0. A column
    // put before the name means changing this number.
    deBrows->SetSortMarker(1, smDownEh, 1);
}

TfmTypeZakDedar::TfmTypeZakDedar(QWidget* owner)
    : TfmCatalogueList(owner, {.dataSetName = QStringLiteral("itTypeZak"),
                               .table = QStringLiteral("TYPEZAK"),
                               .keyField = QStringLiteral("TYPEZAKID"),
                               .nameField = QStringLiteral("TYPEZAKNAME"),
                               .fields = {QStringLiteral("TYPEZAKNAME")},
                               .mainDatabase = true}) {
    setObjectName(QStringLiteral("fmTypeZakDedar"));
    setWindowTitle(QStringLiteral("Тип заказов"));
    // Fixes both the smallest and the largest width, so the user can change only the height.
    setFixedWidth(kTypeZakWidth);
    resize(kTypeZakWidth, kHeight);
    deBrows->AddColumn(QStringLiteral("TYPEZAKNAME"), QStringLiteral("Тип заказов"));
    // The key has no column in this grid, so the name is column 0 here.
    deBrows->SetSortMarker(0, smDownEh, 1);
}
