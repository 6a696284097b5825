// A workstation of its own process, for the library's tests that run two against one server.
// As SYSDBA (the password in DEDAR_TEST_PASSWORD):
//   dedar_test_lib_workstation <database> store <login> <section> <writes>
//       the settings store writes the section as the user <login>, <writes> times, each text
//       "<login>-<i>"
//   dedar_test_lib_workstation <database> drag <key> <target>
//   dedar_test_lib_workstation <database> delete <key>
//       the tree of TREE_ROLES, loaded whole, drops the node on the target, or deletes it
// Every message that would reach the user is printed on the error output; the exit code is 0
// only when there was none.
#include "lib/UserProg.h"
#include "lib/store/Ini_SaveLoad_DB.h"
#include "lib/tree/TDBTreeAvtomat.h"
#include "platform/base/Abort.h"
#include "platform/base/DialogService.h"
#include "platform/data/SqlConnection.h"
#include "tests/lib/tree/TreeRoles.h"

#include <QApplication>
#include <QTreeWidget>
#include <cstdio>

namespace {

// Prints every message; answers every question with Yes.
class PrintingDialogs final : public DialogService {
public:
    int shown = 0;
    void showError(const QString& text) override { print(text); }
    void showMessage(const QString& text) override { print(text); }
    bool askYesNo(const QString&, const QString&, DialogIcon) override { return true; }
    MessageResult messageBox(const QString& text, const QString&, MessageButtons box, DialogIcon,
                             int defaultIndex) override {
        print(text);
        return MessageButtonAt(box, defaultIndex);
    }
    std::optional<QString> prompt(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<Fixed> promptNumber(const NumberForm&) override { return {}; }

private:
    void print(const QString& text) {
        ++shown;
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    }
};

void writeSections(const QString& database, const QStringList& args) {
    UserProg = {args.value(0), QString(), QStringLiteral("SYSDBA"), qEnvironmentVariable("DEDAR_TEST_PASSWORD"),
                QString()};
    TIni_SaveLoad_DB& store = Ini_SaveLoad_DB();
    store.DataBaseName = database;
    store.OpenStore();
    store.SetProgram(QStringLiteral("dedar"));
    for (int i = 0, n = args.value(2).toInt(); i < n; ++i) {
        store.SetSection(args.value(1));
        store.WriteSectionText(QStringLiteral("%1-%2").arg(args.value(0)).arg(i));
    }
}

// Loads every level below `node` (the roots for null).
void loadAll(TDBTreeAvtomat& tree, QTreeWidgetItem* node) {
    tree.LoadChildren(node);
    const int n = node ? node->childCount() : tree.TreeView()->topLevelItemCount();
    for (int i = 0; i < n; ++i) loadAll(tree, node ? node->child(i) : tree.TreeView()->topLevelItem(i));
}

void changeTree(const QString& database, const QString& operation, const QStringList& args) {
    ConnectionParams params;
    params.database = database;
    params.password = qEnvironmentVariable("DEDAR_TEST_PASSWORD");
    SqlConnection connection(params);
    connection.open();
    QTreeWidget view;
    TDBTreeAvtomat tree;
    ConfigureTreeRoles(tree, &view, &connection);
    tree.InitTree();
    loadAll(tree, nullptr);
    QTreeWidgetItem* node = tree.FindNode(nullptr, args.value(0).toInt());
    if (!node) throw std::runtime_error("no such node");
    view.setCurrentItem(node);
    if (operation == u"drag")
        tree.TreeDragDrop(&view, tree.FindNode(nullptr, args.value(1).toInt()));
    else if (operation == u"delete")
        tree.DeleteBranch();
    else
        throw std::runtime_error("unknown operation");
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    auto dialogs = std::make_unique<PrintingDialogs>();
    PrintingDialogs* shown = dialogs.get();
    InstallDialogs(std::move(dialogs));
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: %s <database> store|drag|delete <arguments>\n", argv[0]);
        return 2;
    }
    const bool done = GuardEvent([&] {
        if (args[2] == u"store")
            writeSections(args[1], args.mid(3));
        else
            changeTree(args[1], args[2], args.mid(3));
    });
    ReleaseIni_DBs();
    return done && shown->shown == 0 ? 0 : 1;
}
