#pragma once
// The catalogue books on a fresh demo set after the administrator's login (the orders'
// fixture), with the helpers the books' tests share: a book opened in the MDI area and the
// keys of the rows a dataset shows.
#include "app/CatalogueList.h"
#include "lib/MDIChildBase.h"
#include "platform/data/DataSet.h"
#include "tests/fixtures/ShownValues.h"
#include "tests/app_orders/OrdersFixture.h"

#include <functional>

class CatalogueTest : public OrdersTest {
protected:
    template <class W>
    W* Open() {
        auto* book = TMDIChildBase::Create<W>(&host->window);
        QApplication::processEvents();
        return book;
    }
    // Starts a row in a one-list book, lets `fill` type into it and closes the book.
    template <class W>
    void AddAndClose(const std::function<void(TfmCatalogueList&)>& fill) {
        W* book = Open<W>();
        book->itList.Append();
        fill(*book);
        book->close();
        QApplication::processEvents();
    }
    // The values of one field over the rows the dataset holds, in their order, joined by blanks.
    static QString Shown(DataSet& d, const QString& field) { return ShownValues(d, field); }
};
