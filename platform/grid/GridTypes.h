#pragma once
// Value types shared by the parts of the data grid: title sort markers (their names are
// stored in grid layouts), footer kinds, and what cell and footer painters are handed.
#include <QColor>
#include <QFont>
#include <QObject>
#include <QRect>
#include <QString>
#include <QVariant>

class QPainter;
class GridColumn;

namespace GridEh {
Q_NAMESPACE
// Sort marker of a column title: down sorts ascending, up descending.
enum TSortMarkerEh { smNoneEh, smDownEh, smUpEh };
Q_ENUM_NS(TSortMarkerEh)
}  // namespace GridEh
using GridEh::TSortMarkerEh;
using GridEh::smDownEh;
using GridEh::smNoneEh;
using GridEh::smUpEh;

// What a footer cell shows.
enum class FooterValueType {
    None,
    Sum,         // sum of the column's field over the rows
    Count,       // number of rows
    Avg,         // average of the column's field
    StaticText,  // the footer's own text
    FieldValue,  // the field's value in the current row
};

struct GridFooter {
    FooterValueType ValueType = FooterValueType::None;
    QString Value;  // the text of a StaticText footer
};

// Drawing state of a data cell (bits).
enum GridDrawState : int {
    gdSelected = 1,    // the row is one of the selected rows
    gdFocused = 2,     // the grid's current cell
    gdCurrentRow = 4,  // a cell of the grid's current row
};

// One data cell being drawn: painters may change colours, font and text, then draw it the
// grid's default way (DBGridEh::DefaultDrawColumnCell) or on their own.
struct GridCellDraw {
    QPainter* painter = nullptr;
    QRect rect;
    GridColumn* column = nullptr;
    int columnIndex = -1;
    int dataRow = -1;  // row of the dataset
    int state = 0;     // GridDrawState bits
    QColor background;
    QColor textColor;
    QFont font;
    QString text;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// One footer cell being drawn.
struct GridFooterDraw {
    QPainter* painter = nullptr;
    QRect rect;
    GridColumn* column = nullptr;
    int columnIndex = -1;
    int footerRow = 0;
    QColor background;
    QColor textColor;
    QFont font;
    QString text;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};
