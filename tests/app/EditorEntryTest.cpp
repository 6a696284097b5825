// The main window's "Новый заказ" opens the sketch editor on a new sketch, through the window
// registry, as the demo administrator.
#include "editor/DrawDedar.h"
#include "editor/XYZForm.h"
#include "model/ModelDedar.h"
#include "model/db/TdmDedar.h"
#include "tests/app/MainWindowFixture.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QTimer>

namespace {

class EditorEntry : public MainWindowFixture {
protected:
    EditorEntry() : connection(Demo().open(QStringLiteral("dedar.fdb"), QStringLiteral("ADMIN"))) {
        SetDedarConnections(connection.get(), connection.get());
        DrawDedarHooks().ZakazShkafs = [this](TfmDrawDedar&) { return zakazAnswer; };
        // Each new sketch asks its overall size: a wardrobe of 1800 x 2400 x 600.
        QObject::connect(&sizes, &QTimer::timeout, [] {
            auto* d = qobject_cast<TfmXYZForm*>(QApplication::activeModalWidget());
            if (!d) return;
            d->ceX->setValue(1800);
            d->ceY->setValue(2400);
            d->ceZ->setValue(600);
            d->BitBtn1Click();
        });
        sizes.start(kAnswerMs);
    }
    ~EditorEntry() override {
        main->mdiArea->closeAllSubWindows();
        MdiHost::FlushDeletes();
        DrawDedarHooks().ZakazShkafs = StandInZakazShkafs;
        SetDedarConnections(nullptr, nullptr);
    }
    QList<TfmDrawDedar*> Editors() const {
        QList<TfmDrawDedar*> editors;
        for (QMdiSubWindow* sub : main->mdiArea->subWindowList())
            if (auto* e = qobject_cast<TfmDrawDedar*>(sub->widget())) editors << e;
        return editors;
    }

    static constexpr int kAnswerMs = 20;
    std::unique_ptr<SqlConnection> connection;
    bool zakazAnswer = true;
    QTimer sizes;
};

TEST_F(EditorEntry, NewOrderOpensAnEditorOnANewSketch) {
    QAction* entry = main->amSklad->Find(QStringLiteral("aNewZakaz"));
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->isEnabled());
    entry->trigger();
    MdiHost::FlushDeletes();
    ASSERT_EQ(Editors().size(), 1);
    EXPECT_EQ(Editors()[0]->Model().ItemDedar()->Sect()->Sect(0)->Bottom()->X(), Fixed(1800));
    EXPECT_EQ(Editors()[0]->Row().DocN(), 4);  // the demo holds sketches 1 to 3
    EXPECT_TRUE(Editors()[0]->windowTitle().startsWith(QStringLiteral("Эскиз №4 от ")));

    // Another one beside it; a cancelled "Заказ" closes only its own editor.
    entry->trigger();
    zakazAnswer = false;
    entry->trigger();
    MdiHost::FlushDeletes();
    EXPECT_EQ(Editors().size(), 2);
    EXPECT_TRUE(rec->errors.isEmpty()) << rec->errors.join('\n').toStdString();
}

}  // namespace
