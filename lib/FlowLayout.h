#pragma once
// A row of controls that wraps onto further rows when the window is too narrow for it, as
// words wrap on a page: a journal's switches stay whole and apart on a small screen rather
// than being pressed over one another. Items keep their size hints and their order.
//
//   auto* row = new TFlowLayout;
//   row->addWidget(cbAllRec);
//   row->addWidget(cbYearZak);
//   panel->layout()->addLayout(row);
#include <QLayout>
#include <QList>

class TFlowLayout : public QLayout {
    Q_OBJECT
public:
    explicit TFlowLayout(QWidget* parent = nullptr);
    ~TFlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

    // The gap between items and between rows, unless one is set.
    static constexpr int kDefaultGap = 6;

private:
    int gap() const;
    // Places the items in `rect` (only measures when `place` is false); the height used.
    int arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> items_;
};
