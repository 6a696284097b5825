// The main window's menu and tool bar: the handler actions of alDedar, the forwarding actions
// of amSklad and the built-in layout of the two bars.
#include "app/MainDedar.h"

#include "lib/CustomizeBars.h"
#include "app/dmApp.h"
#include "lib/AppConsts.h"
#include "lib/VMess.h"
#include "platform/base/Abort.h"

#include <QMenu>
#include <QMenuBar>

namespace {

// One row of a menu or tool bar. The name becomes the object name of the forwarding action and is
// also what the layout lists and what the rights table is matched against, so renaming a row
// detaches it from its right. A null caption or key is passed on as an empty one.
struct Entry {
    const char* name;    // "-": a separator; ">name": the submenu of that layout
    const char* target;  // the executed action; null: the entry is the named action itself
    const char* caption = nullptr;
    const char* key = nullptr;
};

// One drop-down menu of the main menu bar; the rows appear in the built-in layout in the order
// they are written here.
struct Menu {
    const char* layout;
    const char* caption;
    std::vector<Entry> entries;
};

// Handler actions that open a window through the registry: name and caption.
const std::vector<std::pair<const char*, const char*>> kWindowHandlers = {
    {"acSetsSElem", "&Насторойка элементов"}, {"acSetsSColor", "&Цвета"}, {"acActElem", "Действия"},
    {"acSetsSFirma", "Наша фирма"}, {"acSetsSSystem", "&Система"}, {"acSetsSEdIzm", "&Ед.изм."},
    {"acSetsSNameVal", "&Названия валют"}, {"acSetsSKursVal", "&Курсы валют"}, {"acSetsSPrice", "&Прайс-листы"},
    {"acSetsSTypeMat", "&Типы материалов"}, {"acSetsSTypeDoor", "&Тип дверей"},
    {"acSpravEventDedar", "Справочник событий"}, {"acProgScript", "Системные скрипты"},
    {"acInfo_Dedar", "Информация о настройках"}, {"acGZak", "Заказы"}, {"acZakazSViewZakaz", "&Просмотр эскизов"},
    {"acZakazFirm", "Заказчики"}, {"acFindDedar", "Сложный поиск заказа"}, {"acFindEskiz", "Сложный поиск эскиза"},
    {"acZakazSRashod", "&Расход"}, {"acArhRash", "Архив расходов"}, {"acZakazs", "Перечень заказов"},
    {"acArhZak", "Архив заказов"}, {"acSvodnVedRealizTochk", "Реализация шкафов (по точкам)"},
    {"acZakazSStatistik", "&Статистика"}, {"acZakazSMontagMail", "&Монтажные письма"},
    {"acSetsMeneger", "Менеджеры"}, {"acTochk", "Магазины"}, {"acTypeZak", "Тип заказов"},
    {"acZakazSNewZakaz", "&Новый заказ"}, {"acUpdateDatas", "Обновить данные через интернет"},
    {"acNews", "Новости"}, {"acNews_Edit", "Редактировать новости"}};

// The name serves twice: as the handler's object name and as the key under which RegisterWindows
// hooks in the window. The third value tells RunAdminEntry which administration entry is being
// asked for before the window is opened.
const std::vector<std::tuple<const char*, const char*, AdminEntry>> kAdminHandlers = {
    {"acEnterPassword", "&Пароли", AdminEntry::SetPassword},
    {"acRusNameTables", "Справочник таблиц", AdminEntry::RusNameTables},
    {"acRusNameProc", "Справочник процедур", AdminEntry::RusNameProc},
    {"acRoles", "Права", AdminEntry::AdminRoles},
    {"acEditReports", "Справочник отчётов", AdminEntry::EditReports},
    {"acDefEditReport", "Настройка отчётов по умолчанию", AdminEntry::DefaultTreeReports},
    {"acSProjects", "Проекты", AdminEntry::SProjects},
    {"acModules", "Модули", AdminEntry::AdmModules},
    {"acSpravActions", "Справочник действий", AdminEntry::SpravAction}};

// The 3D entries: those with a handler answer that this build has no 3D.
const std::vector<std::pair<const char*, bool>> k3DHandlers = {
    {"ac3DGraphRed", true}, {"ac3DDedar", true}, {"acColor3D", true}, {"acMat3D", true},
    {"acScripts3D", true},  {"ac3DElems", false}, {"ac3DConstrukt", false}, {"acFurni3D", false}};

// The position of a menu counts: CreateMenuLayout takes kMenus[2], the 3D menu, to disable its
// entries, so a menu inserted before it would need that index changed. A row without a target,
// such as acKillProg, must name an action that already exists when the layout is built.
const std::vector<Menu> kMenus = {
    {"miFile", "Файл",
     {{"aFileLogin", "acFileLogin", nullptr, "Ctrl+A"}, {"-", nullptr}, {"aPrintAndViewTable", "acFileViewTable"},
      {"acPrintTable", "acFilePrintTable"}, {"-", nullptr},
      {"aInfoProg", "acInfoDedar", "&Информация о программе"}, {"acInfo_Dedar", nullptr},
      {"aSetsDesktop", "acSetWorkDesk"}, {"-", nullptr}, {"aExit", "acFileExit", "В&ыход"}, {"-", nullptr},
      {"acKillProg", nullptr}}},
    {"miZakaz", "Заказы",
     {{"aViewEskiz", "acZakazSViewZakaz", "&Просмотр эскизов", "F5"}, {"-", nullptr},
      {"aZakaz", "acGZak", "Заказы"}, {"aZakazchik", "acZakazFirm", "Фирмы"}, {"-", nullptr},
      {"aSearchZakaz", "acFindDedar"}, {"aSearchEskiz", "acFindEskiz", "Сложный поиск эскиза"}, {"-", nullptr},
      {"aSpisokZakaz", "acZakazs"}, {"aRashod", "acZakazSRashod"}, {"-", nullptr},
      {"aStatistic", "acZakazSStatistik"}, {"aRealizDedar", "acSvodnVedRealizTochk"}, {"-", nullptr},
      {"aArhRash", "acArhRash"}, {"aArhZakaz", "acArhZak"}}},
    {"mi3D", "&3D",
     {{"aGraphEditor", "ac3DGraphRed", "Графический редактор"}, {"-", nullptr},
      {"aKatalogColors", "acColor3D", "Каталог цветов"}, {"aKatalogMat", "acMat3D", "Каталог материалов"},
      {"aKatalogFurmiture", "acFurni3D", "Каталог фурнитуры"}, {"aKatalogElem", "ac3DElems", "Каталог элементов"},
      {"aTypicalConstr", "ac3DConstrukt", "Типовые конструкции"}, {"-", nullptr},
      {"aSlovarScript", "acScripts3D", "Словарь скриптов"}, {"-", nullptr},
      {"aEditor3DDedar", "ac3DDedar", "3D редактор"}}},
    {"mi2D", "&2D",
     {{"aSetsElem", "acSetsSElem"}, {"aProgScript", "acProgScript"}, {"aSpravEventDedar", "acSpravEventDedar"},
      {"aActElem", "acActElem"}, {"aColors", "acSetsSColor"}, {"-", nullptr},
      {"aNewZakaz", "acZakazSNewZakaz", "&Новый заказ", "F4"}}},
    {"miSets", "Настройки",
     {{"aOurFirm", "acSetsSFirma"}, {"-", nullptr}, {"aSystems", "acSetsSSystem"}, {"aEdIzm", "acSetsSEdIzm"},
      {"-", nullptr}, {"aNameVal", "acSetsSNameVal"}, {"aKursVal", "acSetsSKursVal"}, {"aPriseList", "acSetsSPrice"},
      {"-", nullptr}, {"aTypeMat", "acSetsSTypeMat"}, {"aTypeDoor", "acSetsSTypeDoor"}, {"-", nullptr},
      {"aTocks", "acTochk", "Магазины"}, {"aMenegers", "acSetsMeneger"}, {"aTypeZak", "acTypeZak"}, {"-", nullptr},
      {"CustomizeActionBars1", nullptr}}},
    {"miAdmin", "Администрирование",
     {{"aEnterPassword", "acEnterPassword", "&Пароли"}, {"aRoles", "acRoles", "Права"}, {"-", nullptr},
      {"aRusNameTables", "acRusNameTables"}, {"aRusNameProc", "acRusNameProc"}, {"-", nullptr},
      {"aEditReports", "acEditReports"}, {"aDefEditReport", "acDefEditReport"}, {"aSpravActions", "acSpravActions"},
      {"-", nullptr}, {"aSProjects", "acSProjects"}, {"aModules", "acModules"}, {"-", nullptr},
      {"aUpdateDatas", "acUpdateDatas", "Обновить данные через интернет"}}},
    {"miDopoln", "Дополнительно",
     {{"aCalc", "acDopolnCalc", "Калькулятор", "Alt+C"}, {"aBufer", "acDopolnBufer", "Буфер", "Alt+B"},
      {"aCalendar", "acDopolnCalendar", "Календарь", "Ctrl+K"}, {"-", nullptr}, {"aKeuRu", "acKeyRU"},
      {"aEngl", "acKeyEn"}, {"aUkr", "acKeyUk"}}},
    {"miNastr", "Настройка", {{">miPerevod", nullptr}, {"CustomizeActionBars1", nullptr}}},
    {"miWindows", "Окна",
     {{"acSpisWin", "acSpisokWind", "Список окон", "Ctrl+W"}, {"-", nullptr}, {"aCascadeWin", "acWindowCascade"},
      {"aTileHor", "acWindowTileHorizontal"}, {"aTileVert", "acWindowTileVertical"},
      {"aMinimizeAll", "acWindowMinimizeAll"}, {"-", nullptr}, {"aArrangeAll", "acWindowArrange"}, {"-", nullptr},
      {"aWinMaximize", "acWindowMaximize"}, {"aNormalWin", "acWindowNormal"}, {"aWinMinimize", "acWindowMinimize"},
      {"-", nullptr}, {"aCloseWin", "acWindowClose"}, {"aCloseAll", "acWindowCloseAll"}}},
    {"miHelp", "Помощь",
     {{"aHelpContext", "acHelpContents", nullptr, "Ctrl+F1"}, {"aHelpOnHelp", "acHelpOnHelp"},
      {"aHelp", "acHelpTopicSearch", nullptr, "F1"}, {"-", nullptr}, {"aTipTop", "acHelpTip", "&Советы дня"},
      {"-", nullptr}, {"aSendEMail", "acInformSendMail"}, {"aInternetSite", "acInformInternet"}, {"-", nullptr},
      {"aHistory", "acVerInfo", "История"}, {"acNews_Edit", nullptr}, {"acNews", nullptr},
      {"aAbout", "acInformAbout", "&О разработчике..."}}}};

// The content of the ">miPerevod" submenu. CreateMenuLayout uses this list and a fixed caption for
// every row starting with ">", so a second submenu would show the same entries.
const std::vector<Entry> kTranslate = {{"aPerevod", "acTranslateWin"}, {"aSelLang", "acSelectLang"}};

// The tool bar and the data actions offered through the customisation.
const std::vector<Entry> kToolBar = {
    {"aInsertRec", "acDataSetInsert"}, {"aDelRec", "acDataSetDelete"}, {"aSaveRec", "acDataSetPost"},
    {"aRefreshData", "acDataSetRefresh"}, {"aCancelRec", "acDataSetCancel"}, {"aViewFields", "acDataSetViewField"},
    {"aReconnect", "acReconnected", "Переподключиться"}};
const std::vector<Entry> kDataActions = {
    {"aFirstRec", "acDataSetFirst"}, {"aPriorRec", "acDataSetPrior"}, {"aNextRec", "acDataSetNext"},
    {"aLastRec", "acDataSetLast"},   {"aEditRec", "acDataSetEdit"},   {"aAppendRec", "acDataSetAppend"},
    {"aSearchData", "acDataSetFind"}, {"aFilterData", "acDataSetFilter"}};


}  // namespace

// The first match wins: handlers of alDedar, then the base window's actions, then the shared ones.
// "acGZak" is found in the first list because CreateHandlers put it there. Without the shared
// module an unknown name gives null, so callers that may meet one check the result.
QAction* TfmMainDedar::NamedAction(const QString& name) const {
    for (QAction* a : alDedar)
        if (a->objectName() == name) return a;
    for (QAction* a : alMenu())
        if (a->objectName() == name) return a;
    if (TdmApps* apps = dmApps()) return apps->Action(name);
    return nullptr;
}

// Fills alDedar, from which NamedAction resolves the targets of the menu rows, so it has to run
// before CreateMenuLayout. The windows themselves are looked up by name only when an action is
// triggered, which lets RegisterWindows run later.
void TfmMainDedar::CreateHandlers() {
    auto handler = [this](const char* name, const QString& caption) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QLatin1String(name));
        alDedar.append(a);
        return a;
    };
    for (const auto& [name, caption] : kWindowHandlers) {
        // The slot runs long after this loop has ended, so it captures its own copy of the name.
        const QString n = QLatin1String(name);
        connect(handler(name, QString::fromUtf8(caption)), &QAction::triggered, this,
                [this, n] { GuardEvent([&] { Windows.Open(n); }); });
    }
    for (const auto& [name, caption, entry] : kAdminHandlers) {
        const QString n = QLatin1String(name);
        // A plain copy, since a structured binding cannot be captured by a lambda before C++20.
        const AdminEntry e = entry;
        connect(handler(name, QString::fromUtf8(caption)), &QAction::triggered, this,
                [this, n, e] { GuardEvent([&] { RunAdminEntry(e, [&] { Windows.Open(n); }); }); });
    }
    for (const auto& [name, hasHandler] : k3DHandlers) {
        // The caption is just the action's name; the menu row supplies the readable one, as
        // aGraphEditor does for ac3DGraphRed. Actions marked false get no slot, so triggering them
        // does nothing.
        QAction* a = handler(name, QLatin1String(name));
        if (hasHandler) connect(a, &QAction::triggered, this, [] { ShowDisabledInBuild(); });
    }
    // These were created in the constructor before this call; listing them here lets menu rows
    // such as aExit find them by name.
    alDedar.append({acFileExit, acVerInfo, acInfoDedar, acKillProg});
}

void TfmMainDedar::CreateMenuLayout() {
    amSklad = new TActionManager(QStringLiteral("amSklad"), this);
    // Turns a row into an action of amSklad and returns the name that a layout lists. A row
    // without a target adds the existing action itself, under its own name, and its caption and
    // key are not used.
    auto forward = [this](const Entry& e) -> QString {
        const QString name = QLatin1String(e.name);
        if (!e.target) {
            amSklad->AddNamed(NamedAction(name));
            return name;
        }
        QAction* target = NamedAction(QLatin1String(e.target));
        const QKeySequence key = e.key ? QKeySequence(QLatin1String(e.key)) : QKeySequence();
        // For the row aViewEskiz this makes an action of that name which executes
        // acZakazSViewZakaz, with the row's own caption and the key F5.
        amSklad->Forward(name, target, e.caption ? QString::fromUtf8(e.caption) : QString(), key);
        return name;
    };
    // Created before the menus are walked, because two of them list this action without a target
    // and NamedAction must find it in alDedar.
    CustomizeActionBars1 = new QAction(QStringLiteral("&Настройка меню"), this);
    CustomizeActionBars1->setObjectName(QStringLiteral("CustomizeActionBars1"));
    alDedar.append(CustomizeActionBars1);
    connect(CustomizeActionBars1, &QAction::triggered, this, [this] {
        TCustomizeBarsDlg dialog(amSklad, QStringLiteral("ActionMainMenuBar1"), this);
        dialog.exec();
        // Drawn again however the dialog was closed, since its result is not looked at.
        RenderBars();
    });

    // Layouts refer to their content by object name, not by pointer. The names of the two bars
    // must stay the same as those given to RenderBars, and the menu bar's also the same as the one
    // given to the customisation dialog.
    auto* menuBar = new TActionBarLayout(QStringLiteral("ActionMainMenuBar1"), QString(), amSklad);
    for (const Menu& m : kMenus) {
        auto* menu = new TActionBarLayout(QLatin1String(m.layout), QString::fromUtf8(m.caption), menuBar);
        menuBar->Items << menu->objectName();
        for (const Entry& e : m.entries) {
            // Separators are sorted out first: they have no target either, and forward would
            // otherwise look for an action named "-".
            if (QLatin1String(e.name) == QLatin1String("-")) {
                menu->Items << QStringLiteral("-");
            } else if (e.name[0] == '>') {
                // Skips the ">" mark, so ">miPerevod" creates the layout "miPerevod", and the
                // parent menu then lists it by that name like any other item.
                auto* sub = new TActionBarLayout(QLatin1String(e.name + 1), QStringLiteral("Перевод"), menu);
                for (const Entry& t : kTranslate) sub->Items << forward(t);
                menu->Items << sub->objectName();
            } else {
                menu->Items << forward(e);
            }
        }
    }
    auto* toolBar = new TActionBarLayout(QStringLiteral("ActionToolBar4"), QString(), amSklad);
    for (const Entry& e : kToolBar) toolBar->Items << forward(e);
    // The returned names are dropped on purpose: the actions exist in amSklad, where the
    // customisation can offer them, but the built-in layout places them in no bar.
    for (const Entry& e : kDataActions) forward(e);
    // The entry keeps its place at the head of the tool bar's items but starts out invisible.
    if (QAction* insert = amSklad->Find(QStringLiteral("aInsertRec"))) insert->setVisible(false);
    // Index 2 is mi3D, after miFile and miZakaz. The rows without a target in it are separators
    // and are skipped.
    for (const Entry& e : kMenus[2].entries)
        if (e.target) NeverEnabled(QLatin1String(e.name));
}

// Disabling alone would not last, because ApplyUserRights sets the state anew from the rights
// table at each call. The remembered name makes it keep the entry off even when the table grants
// it. Names that are not forwarding actions are left alone.
void TfmMainDedar::NeverEnabled(const QString& entry) {
    if (auto* a = qobject_cast<TForwardAction*>(amSklad->Find(entry))) {
        a->SetAllowed(false);
        neverEnabled_.insert(entry);
    }
}

// Runs at construction and after each customisation. The menus are collected after rendering,
// submenus included, as findChildren searches recursively. The unique connection keeps a menu that
// is met twice from updating the states twice; Qt supports it for member functions but not for
// lambdas, hence the direct slot.
void TfmMainDedar::RenderBars() {
    amSklad->Render(QStringLiteral("ActionMainMenuBar1"), ActionMainMenuBar1, QStringLiteral("ActionToolBar4"),
                    ActionToolBar4);
    // A menu that opens shows the entries as they are now.
    for (QMenu* menu : ActionMainMenuBar1->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, &TfmMainDedar::UpdateActionStates, Qt::UniqueConnection);
}

// Uses the right stored under the handler's own name; the right of the menu entry acts on the
// forwarding action in ApplyUserRights instead. A registered "acGZak" that the table does not
// mention is enabled, one listed as false is disabled, and an unregistered one is disabled
// whatever the table says. The 3D handlers are not covered, as they open no registered window.
void TfmMainDedar::SyncWindowHandlers() {
    const auto table = UserRightsTable(User_Sets().security);
    auto sync = [&](const char* name) {
        const QString n = QLatin1String(name);
        QAction* a = NamedAction(n);
        if (!a) return;
        auto it = table.find(n);
        a->setEnabled(Windows.Has(n) && (it == table.end() || it->second));
    };
    for (const auto& [name, caption] : kWindowHandlers) sync(name);
    for (const auto& [name, caption, entry] : kAdminHandlers) sync(name);
}
