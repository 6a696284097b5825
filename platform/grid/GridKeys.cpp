/*
 * Decides what a key press does in the grid, testing the cases in a fixed order: search text,
 * dropping the search, Enter, select all, and last the keys that change the dataset. The first
 * case that applies ends the key, and a false result leaves it to the table view. The searched
 * text is kept between key presses and changes only when a row matches the new text or the text
 * becomes empty.
 */
#include "platform/grid/GridKeys.h"

#include "platform/base/Abort.h"
#include "platform/base/DialogService.h"
#include "platform/data/DataSet.h"
#include "platform/grid/DBGridEh.h"
#include "platform/grid/GridModel.h"

#include <QApplication>
#include <QKeyEvent>

bool GridKeys::keyPress(QKeyEvent* event) {
    const bool search = grid_.IncSearch();
    const bool text = !event->text().isEmpty() && event->text().at(0).isPrint()
                      && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (search && (text || (event->key() == Qt::Key_Backspace && !searchText_.isEmpty()))) {
        searchKey(event);
        return true;
    }
    if (search && event->key() == Qt::Key_Escape && !searchText_.isEmpty()) {
        searchText_.clear();
        grid_.viewport()->update();
        return true;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && grid_.EnterAsTab()) {
        moveToNextCell();
        return true;
    }
    if (grid_.MultiSelect() && event->matches(QKeySequence::SelectAll)) {
        grid_.SelectAll();
        return true;
    }
    return editKey(event);
}

void GridKeys::moveToNextCell() {
    const QModelIndex current = grid_.currentIndex();
    if (!current.isValid() || grid_.ColumnCount() == 0) return;
    int row = current.row(), column = current.column();
    // Hidden columns are passed over, also across the row end. With three columns and column 2
    // hidden, row 0 column 1 leads to row 1 column 0. Past the last row the current cell stays.
    do {
        if (++column >= grid_.ColumnCount()) {
            column = 0;
            if (++row >= grid_.Model()->rowCount()) return;
        }
    } while (grid_.isColumnHidden(column));
    grid_.setCurrentIndex(grid_.Model()->index(row, column));
}

bool GridKeys::findByPrefix(const QString& text) {
    const int column = grid_.SelectedIndex();
    DataSet* dataSet = grid_.GetDataSet();
    if (column < 0 || !dataSet || !dataSet->Active()) return false;
    const GridColumn& c = grid_.Column(column);
    GridModel& model = *grid_.Model();
    // The rows read first; the rest are read only when those hold no match.
    for (int g = 0; g < model.rowCount(); ++g) {
        const int row = model.dataRow(g);
        // The model may count rows the server has but the dataset has not read, so the loop can
        // get past the rows read. FetchAll then brings the rest.
        if (row >= dataSet->RecordCount() && !GuardEvent([dataSet] { dataSet->FetchAll(); })) return false;
        if (!model.cellText(c, row).startsWith(text, Qt::CaseInsensitive)) continue;
        grid_.setCurrentIndex(model.index(g, column));
        return true;
    }
    return false;
}

// The new text is tried as a copy, so a letter that matches no row leaves the old search text in
// force.
void GridKeys::searchKey(QKeyEvent* event) {
    QString wanted = searchText_;
    if (event->key() == Qt::Key_Backspace)
        wanted.chop(1);
    else
        wanted += event->text();
    if (wanted.isEmpty() || findByPrefix(wanted))
        searchText_ = wanted;  // setting the row cleared it
    else
        QApplication::beep();
    grid_.viewport()->update();
}

bool GridKeys::editKey(QKeyEvent* event) {
    DataSet* dataSet = grid_.GetDataSet();
    if (!dataSet || !dataSet->Active() || grid_.ReadOnly() || grid_.IncSearch()) return false;
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
        GuardEvent([dataSet] { dataSet->Insert(); });
    } else if (event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier)) {
        if (!dataSet->IsEmpty() && AskYesNo(QStringLiteral("Удалить запись?"), QStringLiteral("Удаление")))
            GuardEvent([dataSet] { dataSet->Delete(); });
    } else if (event->key() == Qt::Key_Escape && dataSet->State() != DataSetState::Browse) {
        GuardEvent([dataSet] { dataSet->Cancel(); });
    } else {
        return false;
    }
    // A declined question also counts as handled, so the view does not act on the same key.
    return true;
}
