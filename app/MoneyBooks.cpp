/*
 * Sets up two list windows whose key is a visible column, by handing TfmCatalogueList a table
 * description and then adding the grid columns. In the first the key is the whole content of a
 * row, in the second it is a short form beside a longer name.
 */
#include "app/MoneyBooks.h"

namespace {

// The windows' fixed widths.
constexpr int kEdIzmWidth = 168;
constexpr int kNameValWidth = 233;
constexpr int kHeight = 320;

}  // namespace

// One column is both key and name, so the list of further fields is empty.
TfmEdIzm::TfmEdIzm(QWidget* owner)
    : TfmCatalogueList(owner, {.dataSetName = QStringLiteral("itEdIzm"),
                               .table = QStringLiteral("EDIZM"),
                               .keyField = QStringLiteral("EDIZM"),
                               .nameField = QStringLiteral("EDIZM"),
                               .fields = {},
                               .newId = false}) {
    setObjectName(QStringLiteral("fmEdIzm"));
    setWindowTitle(QStringLiteral("Ед. изм."));
    setFixedWidth(kEdIzmWidth);
    resize(kEdIzmWidth, kHeight);
    deBrows->AddColumn(QStringLiteral("EDIZM"), QStringLiteral("Ед. изм."));
    deBrows->SetSortMarker(0, smDownEh, 1);
}

// Here VALNAME is a further field beside the key, and mainDatabase selects the main database. The
// name field is still SOKRVAL, so a row is judged unnamed by its short form and not by VALNAME.
TfmNameValDedar::TfmNameValDedar(QWidget* owner)
    : TfmCatalogueList(owner, {.dataSetName = QStringLiteral("itNameVal"),
                               .table = QStringLiteral("NAMEVAL"),
                               .keyField = QStringLiteral("SOKRVAL"),
                               .nameField = QStringLiteral("SOKRVAL"),
                               .fields = {QStringLiteral("VALNAME")},
                               .newId = false,
                               .mainDatabase = true}) {
    setObjectName(QStringLiteral("fmNameValDedar"));
    setWindowTitle(QStringLiteral("Названия валют"));
    setFixedWidth(kNameValWidth);
    resize(kNameValWidth, kHeight);
    deBrows->AddColumn(QStringLiteral("SOKRVAL"), QStringLiteral("Сокращённо"));
    deBrows->AddColumn(QStringLiteral("VALNAME"), QStringLiteral("Название валюты"));
    deBrows->SetSortMarker(0, smDownEh, 1);
}
