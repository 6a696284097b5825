// Every enabled command of the sketch editor's menus and bars, run one by one on the small demo
// sketch: no exception escapes, no error box comes up, and the editor stays open. Modal windows
// are closed as soon as they are up; each is pictured when DEDAR_SCREENSHOTS names a folder.
#include "tests/editor/EditorFixture.h"
#include "tests/fixtures/Screenshots.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <set>

namespace {

// Commands that close the editor or leave the program's windows (printing, saving under a new
// number, the exit), and those that wait for a click on the drawing.
const std::set<QString> kNotSwept = {"acExit", "acClose", "acPrint", "acPrintPreview"};

constexpr int kPollMs = 20;

class EditorSweep : public EditorTest {
protected:
    // The enabled leaf commands of the menus and the bars, each once, in menu order.
    static std::vector<QAction*> Commands(TfmDrawDedar& w) {
        std::vector<QAction*> out;
        std::set<QAction*> seen;
        auto take = [&](QAction* a) {
            if (a->isSeparator() || a->menu() || !a->isVisible() || !a->isEnabled() || a->objectName().isEmpty()) return;
            if (kNotSwept.count(a->objectName()) || !seen.insert(a).second) return;
            out.push_back(a);
        };
        std::function<void(QMenu*)> walk = [&](QMenu* menu) {
            for (QAction* a : menu->actions()) a->menu() ? walk(a->menu()) : take(a);
        };
        for (QAction* title : w.ammMainMenu->actions())
            if (title->menu()) walk(title->menu());
        for (QToolBar* bar : w.findChildren<QToolBar*>())
            for (QAction* a : bar->actions()) take(a);
        return out;
    }
};

TEST_F(EditorSweep, EveryEnabledCommandOnADemoSketch) {
    QPointer<TfmDrawDedar> w = OpenSmall();
    ASSERT_TRUE(w);
    const std::vector<QAction*> commands = Commands(*w);
    EXPECT_GT(commands.size(), 20u);
    for (QAction* command : commands) {
        if (!w) break;
        const std::string name = command->objectName().toStdString();
        SCOPED_TRACE(name + " \"" + command->text().toStdString() + "\"");
        if (!command->isEnabled()) continue;  // an earlier command turned it off
        const qsizetype errors = dialogs->errors.size();
        QTimer closer;  // closes each modal window once it is up
        QPointer<QWidget> last;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == last) return;
            last = modal;
            SaveScreenshot(*modal, QStringLiteral("editor-") + command->objectName());
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            else modal->close();
        });
        closer.start(kPollMs);
        try {
            command->trigger();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "escaped: " << e.what();
        }
        for (int round = 0; round < 5; ++round) QCoreApplication::processEvents();
        closer.stop();
        EXPECT_EQ(dialogs->errors.size(), errors) << dialogs->errors.mid(errors).join(u'\n').toStdString();
        EXPECT_TRUE(w) << "the editor closed";
    }
}

}  // namespace
