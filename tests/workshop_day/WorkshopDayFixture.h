#pragma once
// The program as a clerk meets it, on a fresh copy of the demo database set: the script host
// and the shared actions as the program starts them, the login, the main window with its
// menu, and the windows the menu opens in its work area. Printing goes to a PDF file of the
// test's folder through the demo set's sketch template.
#include "app/LoginSession.h"
#include "app/MainDedar.h"
#include "app/dmApp.h"
#include "app/ZakazDedar.h"
#include "app/dmDedarConnect.h"
#include "editor/DrawDedar.h"
#include "editor/ObjInspectorWindow.h"
#include "editor/MemGrid.h"
#include "editor/XYZForm.h"
#include "lib/MDIChildBase.h"
#include "model/ModelDedar.h"
#include "script/host/DedarCompilers.h"
#include "tests/app/SessionFixture.h"
#include "tests/editor/PdfReports.h"
#include "tests/fixtures/MdiHost.h"
#include "tests/fixtures/ModalAnswers.h"
#include "tests/fixtures/PdfFiles.h"
#include "tests/fixtures/RecordingDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

// The clerk's hand on the editor's drawing.
namespace workshop {

// The overall size of a new sketch's cabinet: the demo wardrobe's 1800 x 2400 x 600 mm.
// True when the modal window was that dialog.
inline bool AnswerOverallSize(QWidget& modal) {
    auto* size = qobject_cast<TfmXYZForm*>(&modal);
    if (!size) return false;
    size->ceX->setValue(1800);
    size->ceY->setValue(2400);
    size->ceZ->setValue(600);
    size->BitBtn1Click();
    return true;
}

// The windows a new sketch of an order opens: "Заказ" names the order by its number, the
// overall size is the demo wardrobe's, any other dialog is accepted as it opens.
inline void AnswerNewSketch(QWidget& modal, int orderNumber) {
    if (auto* d = qobject_cast<TfmZakazShkafs*>(&modal)) {
        d->seNZakaz->setValue(orderNumber);
        d->seNZakazExit();
        d->bbOk->click();
    } else if (!AnswerOverallSize(modal)) {
        if (auto* dialog = qobject_cast<QDialog*>(&modal)) dialog->accept();
    }
}

// The model point's pixel on the editor's bitmap.
inline QPoint Px(TfmDrawDedar& editor, int x, int y) {
    const TModelDedar_ListCollection& m = editor.Model();
    return {m.ModelToScreenX(Fixed(x)), m.ModelToScreenY(Fixed(y))};
}
// A two-section wardrobe in the cabinet's first section (its box in millimetres): two
// columns, a shelf on the left, two shelves on the right, a lamp and a rail on the left,
// sliding doors over the front. Points are shares of the box, so any overall size takes it.
// The door count is answered through the dialog service; the edging and the door sizes are
// taken as their windows offer them.
inline void DrawWardrobe(TfmDrawDedar& editor, RecordingDialogs& dialogs) {
    const TSect_CollectionItem* box = editor.Model().ItemDedar()->Sect()->Sect(0);
    const int x0 = box->Top()->X().trunc(), y0 = box->Top()->Y().trunc();
    const int w = (box->Bottom()->X() - box->Top()->X()).trunc(), h = (box->Bottom()->Y() - box->Top()->Y()).trunc();
    auto at = [&](int xPercent, int yPercent) { return Px(editor, x0 + w * xPercent / 100, y0 + h * yPercent / 100); };
    auto click = [&](int xPercent, int yPercent) {
        TEditorController& tools = editor.Tools();
        tools.Move(at(xPercent, yPercent));
        tools.Press(Qt::LeftButton, at(xPercent, yPercent));
        tools.Release(Qt::LeftButton, at(xPercent, yPercent));
    };
    // The size grid of each split is taken as it proposes the parts and walls.
    ModalAnswers grids([](QWidget& modal) {
        if (auto* grid = qobject_cast<TfmMemGrid*>(&modal)) grid->accept();
    });
    TEditorController& tools = editor.Tools();
    tools.SelectTool(7, TToolKind::Sect);  // two columns
    click(25, 50);
    tools.SelectTool(1, TToolKind::Sect);  // a shelf on the left
    click(25, 50);
    tools.SelectTool(2, TToolKind::Sect);  // two shelves on the right
    click(75, 50);
    // Each new element shows in the object inspector; the clerk takes it as it comes.
    ModalAnswers inspector([](QWidget& modal) {
        if (auto* w = qobject_cast<TfmDedarObjInspectors*>(&modal)) w->acOkExecute();
    });
    tools.SelectTool(6, TToolKind::Elem);  // a lamp at the top left
    click(25, 8);
    tools.SelectTool(2, TToolKind::Elem);  // a rail below it
    click(25, 40);
    inspector.stop();
    grids.stop();
    tools.SelectTool(10002, TToolKind::Elem);  // two sliding doors over the whole front
    dialogs.numbers = {Fixed(2)};
    ModalAnswers accept([](QWidget& modal) {
        if (auto* dialog = qobject_cast<QDialog*>(&modal)) dialog->accept();
    });
    tools.Move(at(25, 8));
    tools.Press(Qt::LeftButton, at(25, 8));
    tools.Move(at(75, 83));
    tools.Release(Qt::LeftButton, at(75, 83));
}

}  // namespace workshop

class WorkshopDayFixture : public SessionFixture {
protected:
    static void SetUpTestSuite() {
        RegisterDedarScriptNames();
        InstallDedarScriptHost();
    }

    WorkshopDayFixture() : apps(std::make_unique<TdmApps>()) {
        CreateDmDedarConn(Owner());
        reports.pdf = dir.filePath(QStringLiteral("sketch.pdf"));
        ReportService() = &reports;
    }
    ~WorkshopDayFixture() override {
        CloseMain();
        ReportService() = nullptr;
        apps.reset();
        User_Sets().security.ResetToDefaults();
    }

    // The login as the login dialog runs it, then the main window's rights.
    bool LogIn(const char* name, const char* password) {
        const bool ok = TDedarLogin(Owner()).Run({QString::fromUtf8(name), QString::fromUtf8(password), QString()});
        if (ok && !main) {
            main = new TfmMainDedar(nullptr, Owner());
            main->rteBoot->stop();  // the login ran above
            main->resize(1200, 900);
            main->show();
            QApplication::setActiveWindow(main);
        }
        if (ok) main->ApplyUserRights();
        return ok;
    }

    // Runs a main-menu entry; false when it is missing or disabled.
    bool Menu(const char* entry) {
        QAction* a = main->amSklad->Find(QString::fromLatin1(entry));
        if (!a || !a->isEnabled()) return false;
        a->trigger();
        MdiHost::FlushDeletes();
        return true;
    }

    // The newest window of class W in the main window's work area.
    template <class W>
    W* Newest() const {
        const QList<QMdiSubWindow*> subs = main->mdiArea->subWindowList(QMdiArea::CreationOrder);
        for (auto it = subs.crbegin(); it != subs.crend(); ++it)
            if (auto* w = qobject_cast<W*>((*it)->widget())) return w;
        return nullptr;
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

    void CloseMain() {
        if (!main) return;
        main->mdiArea->closeAllSubWindows();
        MdiHost::FlushDeletes();
        delete main.data();
    }

    ScopedRecordingDialogs rec;
    std::unique_ptr<TdmApps> apps;
    QPointer<TfmMainDedar> main;
    QTemporaryDir dir;
    PdfReports reports;
};
