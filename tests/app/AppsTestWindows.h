#pragma once
// A browse window over the book WIN_FIRMS of the window test database, for the tests of the
// shared actions and the base browse window.
#include "app/ChildEhBrows.h"
#include "lib/grid/TOrderSQLDataSet.h"
#include "platform/grid/DBGridEh.h"
#include "tests/lib/window/WindowTestDatabase.h"

class TfmTestFirms : public TfmChildEhBrows {
    Q_OBJECT
public:
    explicit TfmTestFirms(QWidget* owner, SqlConnection* connection = nullptr) : TfmChildEhBrows(owner) {
        setWindowTitle(QStringLiteral("Фирмы"));
        itFirms.SetConnection(connection ? connection : &WindowDatabaseTest::Db().connection());
        itFirms.SetCommandText(QStringLiteral("SELECT ID, NAME FROM WIN_FIRMS"));
        itFirms.TableName = QStringLiteral("WIN_FIRMS");
        itFirms.KeyFields = {QStringLiteral("ID")};
        itFirms.UpdatableFields = {QStringLiteral("NAME")};
        BindDataSetHandlers(itFirms);
        deBrows->SetDataSet(&itFirms);
    }
    ~TfmTestFirms() override { deBrows->SetDataSet(nullptr); }
    void OpenData() override {
        TfmChildEhBrows::OpenData();
        ++opened;
        OrderSQLDataSet->ApplyOrder();
    }
    TSQLClientDataSet itFirms;
    int opened = 0;
};
