// Every key does one thing. With a child window whose grid has the focus and a tool window
// open beside it, each key of the menu, the tool bar, the shared actions and the grid's pop-up
// is pressed: at most one action runs (a menu entry and the action it executes count as one),
// Qt never reports an ambiguous key, an enabled menu entry runs on its key, and the grid keeps
// its own select-all and copy. The keys are collected from whatever the tables hold.
#include "lib/ActionBars.h"
#include "app/KeyRouter.h"
#include "lib/tools/ContextHelp.h"
#include "lib/tools/TfmCalendar.h"
#include "tests/app/MainWindowFixture.h"

#include <QCalendarWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <map>
#include <set>

namespace {

QStringList& Ambiguities() {
    static QStringList list;
    return list;
}

void CatchAmbiguity(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (text.contains(QLatin1String("Ambiguous shortcut"))) Ambiguities() << text;
    if (type == QtFatalMsg) abort();
}

class Keys : public MainWindowFixture {
protected:
    Keys() : path_(qgetenv("PATH")) {
        qputenv("PATH", noPrograms_.path().toUtf8());  // no calculator or help browser starts
        DBInfo.HelpFile = QStringLiteral("/no/such/help/index.htm");
        previousHandler_ = qInstallMessageHandler(CatchAmbiguity);
        Ambiguities().clear();
    }
    ~Keys() override {
        qInstallMessageHandler(previousHandler_);
        qputenv("PATH", path_);
    }

    // Every action of the program that a key could reach, and its keys.
    QList<QAction*> AllActions() const {
        QSet<QAction*> all;
        for (QObject* root : std::initializer_list<QObject*>{main, apps.get(), apps->pmGridEh, apps->pmTree})
            for (QAction* a : root->findChildren<QAction*>()) all.insert(a);
        for (QAction* a : main->amSklad->Actions()) all.insert(a);
        for (QWidget* w : QApplication::allWidgets())
            for (QAction* a : w->actions()) all.insert(a);
        return all.values();
    }

    // What pressing the key on the focused grid ran: the actions whose trigger was not the
    // forwarding of another one that ran.
    QList<QAction*> Press(TfmBook* book, const QKeySequence& key) {
        QApplication::setActiveWindow(main);
        main->mdiArea->setActiveSubWindow(book->SubWindow());
        book->grid->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == book->grid; }));
        ran_.clear();
        const QKeyCombination k = key[0];
        QTest::keyClick(book->grid, k.key(), k.keyboardModifiers());
        QCoreApplication::processEvents();
        QSet<const QAction*> forwarded;
        for (const QPointer<QAction>& a : ran_)
            if (auto* f = qobject_cast<TForwardAction*>(a.data())) forwarded.insert(f->Target());
        QList<QAction*> roots;
        for (const QPointer<QAction>& a : ran_)
            if (a && !forwarded.contains(a) && !roots.contains(a)) roots << a;
        return roots;
    }

    void Record(const QList<QAction*>& actions) {
        for (QAction* a : actions)
            QObject::connect(a, &QAction::triggered, main, [this, a = QPointer<QAction>(a)] { ran_ << a; });
    }

    QTemporaryDir noPrograms_;
    QByteArray path_;
    QtMessageHandler previousHandler_ = nullptr;
    QList<QPointer<QAction>> ran_;
};

QString Names(const QList<QAction*>& actions) {
    QStringList names;
    for (QAction* a : actions) names << a->objectName() + u'/' + a->text();
    return names.join(u", ");
}

}  // namespace

TEST_F(Keys, EachKeyRunsExactlyOneAction) {
    auto* calendar = TMDIChildBase::Create<TfmCalendar>(main);  // a tool window with help keys of its own
    QPointer<TfmBook> book = OpenBook();
    // Modal windows that a key opens (the window list) are closed again.
    QTimer closeModals;
    QObject::connect(&closeModals, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    closeModals.start(20);

    const QList<QAction*> actions = AllActions();
    Record(actions);
    std::map<QString, QKeySequence> keys;
    for (QAction* a : actions)
        for (const QKeySequence& k : a->shortcuts()) keys[k.toString()] = k;
    ASSERT_GT(keys.size(), 15u);

    // Entries of the bars as shown, by key.
    std::map<QString, QList<QAction*>> shown;
    for (QMenu* menu : main->ActionMainMenuBar1->findChildren<QMenu*>())
        for (QAction* a : menu->actions())
            if (!a->shortcut().isEmpty()) shown[a->shortcut().toString()] << a;
    for (QAction* a : main->ActionToolBar4->actions())
        if (!a->shortcut().isEmpty()) shown[a->shortcut().toString()] << a;

    const QStringList gridKeeps = {QKeySequence(QKeySequence::SelectAll).toString(),
                                   QKeySequence(QKeySequence::Copy).toString()};
    for (const auto& [text, key] : keys) {
        SCOPED_TRACE(text.toStdString());
        main->UpdateActionStates();
        QList<QAction*> entries;
        for (QAction* a : shown[text])
            if (a->isEnabled()) entries << a;
        EXPECT_LE(entries.size(), 1) << "shown on several entries: " << Names(entries).toStdString();
        const QAction* popupItem = TKeyRouter::ControlAction(book->grid, key);
        const QList<QAction*> roots = Press(book, key);
        if (!book) {  // the child's own close key: it closes the child and nothing else
            EXPECT_TRUE(roots.isEmpty()) << Names(roots).toStdString();
            book = OpenBook();
            continue;
        }
        EXPECT_LE(roots.size(), 1) << Names(roots).toStdString();
        if (gridKeeps.contains(text)) {
            EXPECT_TRUE(roots.isEmpty()) << "the grid keeps " << text.toStdString() << ": " << Names(roots).toStdString();
        } else if (popupItem) {
            EXPECT_EQ(roots, QList<QAction*>{const_cast<QAction*>(popupItem)}) << Names(roots).toStdString();
        } else if (!entries.isEmpty()) {
            EXPECT_EQ(roots, entries) << Names(roots).toStdString();
        }
    }
    EXPECT_TRUE(Ambiguities().isEmpty()) << Ambiguities().join('\n').toStdString();

    // In the tool window its own help key serves, not the menu's.
    QStringList pages;
    SetHelpLauncher([&](const QString&, const QString& page) { pages << page; });
    main->mdiArea->setActiveSubWindow(calendar->SubWindow());
    calendar->Calendar->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return calendar->isAncestorOf(QApplication::focusWidget()); }));
    ran_.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    EXPECT_EQ(pages.size(), 1);
    EXPECT_EQ(ran_.size(), 1);
    EXPECT_FALSE(ran_.isEmpty() || main->amSklad->Actions().contains(ran_.value(0)));
    EXPECT_TRUE(Ambiguities().isEmpty()) << Ambiguities().join('\n').toStdString();
    SetHelpLauncher({});
}

// Ctrl+A in a grid selects its rows, and the session stays; out of a grid it is the menu's
// "Войти под другим именем".
TEST_F(Keys, CtrlAInAGridSelectsAllRows) {
    TfmBook* book = OpenBook();
    int logins = 0;
    QAction* login = main->amSklad->Find("aFileLogin");
    ASSERT_EQ(login->shortcut(), QKeySequence(QStringLiteral("Ctrl+A")));  // shown beside the entry
    QObject::disconnect(main->acFileLogin, &QAction::triggered, nullptr, nullptr);
    QObject::connect(main->acFileLogin, &QAction::triggered, [&] { ++logins; });
    QTest::keyClick(book->grid, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(book->grid->SelectedRows().size(), 3u);
    EXPECT_EQ(logins, 0);
    EXPECT_EQ(main->mdiArea->subWindowList().size(), 1);

    // In a line edit Ctrl+A selects its text.
    book->edit->setText(QStringLiteral("текст"));
    book->edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == book->edit; }));
    QTest::keyClick(book->edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(book->edit->selectedText(), "текст");
    EXPECT_EQ(logins, 0);

    // With no child window the key is the menu's.
    main->mdiArea->closeAllSubWindows();
    MdiHost::FlushDeletes();
    QApplication::setActiveWindow(main);
    main->setFocus();
    QTest::keyClick(main, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(logins, 1);
}
