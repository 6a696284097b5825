#pragma once
// The footer rows of the data grid, under the rows and above the horizontal scroll bar,
// following the columns as they are resized and scrolled (frozen columns stay).
#include <QWidget>

class DBGridEh;

class GridFooterBar : public QWidget {
    Q_OBJECT
public:
    explicit GridFooterBar(DBGridEh& grid);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DBGridEh& grid_;
};
