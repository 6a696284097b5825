#pragma once
// The order windows on a fresh copy of the demo database set, as the sketch editors' tests
// have it (the administrator's login, the script host with the firm script run, the settings
// database of the window keepers, the set's folder as the program's folder, an MDI area of the
// test, a connection of its own as another workstation), with the "Заказ" dialog of the
// program in the editors and an access level that shows the markup.
#include "app/ZakazDedar.h"
#include "tests/editor/EditorFixture.h"
#include "tests/fixtures/db/SchemaDatabase.h"  // readable QString in failures

#include <QApplication>
#include <QTimer>
#include <functional>

class OrdersTest : public EditorTest {
protected:
    OrdersTest() {
        User_Sets().security.accessLevel = 10;
        DrawDedarHooks().ZakazShkafs = RunZakazShkafs;
    }

    ~OrdersTest() override {
        host.reset();  // closes the windows left open
        for (TSQLClientDataSet* ds : {&dmDedar().itWhoPrin, &dmDedar().itTochk, &dmDedar().itSyst}) ds->Close();
    }

    // The first column of every row of a query, as text joined by blanks.
    QString Column(const QString& sql, const QVariantList& values = {}) {
        auto other = demo.open(QStringLiteral("dedar.fdb"));
        SqlQuery q(other.get());
        q.SetSQL(Named(sql));
        for (int i = 0; i < values.size(); ++i) q.ParamByName(QStringLiteral("P%1").arg(i)).value = values[i];
        q.Open();
        QStringList out;
        for (; !q.Eof(); q.Next()) out << (q.FieldAt(0).IsNull() ? QStringLiteral("<null>") : q.FieldAt(0).AsString());
        q.Close();
        other->close();
        return out.join(u' ');
    }

    // Runs `step` once the next modal window of class W is up (from inside its event loop).
    template <class W>
    static void WhenModal(std::function<void(W&)> step) {
        QTimer::singleShot(0, [step] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* found = qobject_cast<W*>(w); found && found->isVisible()) return step(*found);
            ADD_FAILURE() << "no modal " << W::staticMetaObject.className();
        });
    }

private:
    static QString Named(QString sql) {
        for (int i = 0, at = 0; (at = sql.indexOf(u'?', at)) >= 0; ++i) sql.replace(at, 1, QStringLiteral(":P%1").arg(i));
        return sql;
    }
};
