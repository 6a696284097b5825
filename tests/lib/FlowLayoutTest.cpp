/*
 * Lays out seven check boxes at a wide and a narrow width without showing the window, then
 * compares their geometry to prove wrapping, full size, separation and order.
 */
#include "lib/FlowLayout.h"

#include <QCheckBox>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A panel of switches in a flow, over a stretch that takes the rest of the height.
struct Panel {
    QWidget window;
    std::vector<QCheckBox*> boxes;
    // Created without a parent; addLayout hands its ownership to the window's layout.
    TFlowLayout* flow = new TFlowLayout;
    Panel() {
        auto* layout = new QVBoxLayout(&window);
        layout->addLayout(flow);
        layout->addStretch();
        for (const char* text : {"Всё", "Год", "Эскизы", "Все поля", "Кратко", "Инф. Заказчик", "Видеть всё"}) {
            boxes.push_back(new QCheckBox(QString::fromUtf8(text)));
            flow->addWidget(boxes.back());
        }
    }
    // The flow is placed explicitly from x = 0 across the full width, so the outer layout's
    // margins do not enter the edge checks.
    void lay(int width) {
        window.resize(width, 300);
        window.layout()->activate();
        flow->setGeometry(QRect(0, 0, width, flow->heightForWidth(width)));
    }
};

TEST(FlowLayout, ControlsWrapOntoRowsAndNeverOverlapOrShrink) {
    Panel p;
    p.lay(2000);
    const int oneRow = p.flow->heightForWidth(2000);
    for (QCheckBox* b : p.boxes) EXPECT_EQ(b->y(), p.boxes[0]->y());  // all on one row

    // Room for the first two boxes plus 40 pixels, too little for all seven.
    const int narrow = p.boxes[0]->sizeHint().width() + p.boxes[1]->sizeHint().width() + 40;
    p.lay(narrow);
    EXPECT_GT(p.flow->heightForWidth(narrow), 2 * oneRow);
    for (size_t i = 0; i < p.boxes.size(); ++i) {
        EXPECT_EQ(p.boxes[i]->size(), p.boxes[i]->sizeHint()) << i;  // whole, never pressed
        // QRect::right() is left + width - 1: a box 200 wide at x = 0 ends at 199. A box wider
        // than the row may stick out, but only to its own hint.
        EXPECT_LE(p.boxes[i]->geometry().right(), std::max(narrow, p.boxes[i]->sizeHint().width()) - 1) << i;
        for (size_t j = i + 1; j < p.boxes.size(); ++j)
            EXPECT_FALSE(p.boxes[i]->geometry().intersects(p.boxes[j]->geometry())) << i << " " << j;
    }
    // The order is kept, row by row.
    for (size_t i = 1; i < p.boxes.size(); ++i) {
        const QRect a = p.boxes[i - 1]->geometry(), b = p.boxes[i]->geometry();
        EXPECT_TRUE(b.top() > a.top() || (b.top() == a.top() && b.left() > a.left())) << i;
    }
}

}  // namespace
