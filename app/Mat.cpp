/*
 * Configures two single-table list windows on top of TfmCatalogueList. The constructors pass the
 * base class a description of the table with its key and name columns, then set the title, the
 * size and the grid columns; no loading or saving is done here. Both grids are filled by one
 * helper, so the id is the first column and the sorted one in both.
 */
#include "app/Mat.h"

namespace {

// The windows' fixed widths.
constexpr int kMatWidth = 407;
constexpr int kTypeDoorWidth = 375;
constexpr int kHeight = 300;

// The marker refers to column 0, so the id has to be added before the name, and both before the
// marker is set.
void Columns(DBGridEh& grid, const QString& id, const QString& name, const QString& title) {
    grid.AddColumn(id, QStringLiteral("ID"));
    grid.AddColumn(name, title);
    grid.SetSortMarker(0, smDownEh, 1);
}

}  // namespace

TfmMat::TfmMat(QWidget* owner)
    : TfmCatalogueList(owner, {.dataSetName = QStringLiteral("itTypeMat"),
                               .table = QStringLiteral("MAT"),
                               .keyField = QStringLiteral("MATID"),
                               .nameField = QStringLiteral("NAMEMAT"),
                               .fields = {QStringLiteral("NAMEMAT")},
                               .newId = false}) {
    setObjectName(QStringLiteral("fmMat"));
    setWindowTitle(QStringLiteral("Тип материала"));
    // With the width fixed, the resize below in effect sets just the starting height.
    setFixedWidth(kMatWidth);
    resize(kMatWidth, kHeight);
    Columns(*deBrows, QStringLiteral("MATID"), QStringLiteral("NAMEMAT"), QStringLiteral("Название материала"));
}

TfmTypeDoorDedar::TfmTypeDoorDedar(QWidget* owner)
    : TfmCatalogueList(owner, {.dataSetName = QStringLiteral("itTypeDoor"),
                               .table = QStringLiteral("TYPEDOOR"),
                               .keyField = QStringLiteral("NAMETYPEID"),
                               .nameField = QStringLiteral("TYPEDOOR"),
                               .fields = {QStringLiteral("TYPEDOOR")},
                               .newId = false}) {
    setObjectName(QStringLiteral("fmTypeDoorDedar"));
    setWindowTitle(QStringLiteral("Типы дверей"));
    setFixedWidth(kTypeDoorWidth);
    resize(kTypeDoorWidth, kHeight);
    Columns(*deBrows, QStringLiteral("NAMETYPEID"), QStringLiteral("TYPEDOOR"), QStringLiteral("Тип дверей"));
}
