// Every control of the books and administration windows to which the program's design gives a
// hint shows that hint, as the administrator opens the windows from the main menu of a fresh
// demo set: the tool buttons, the tree bars, the check boxes, the grid titles and the grids'
// edit buttons. A hint's line breaks are compared as single line breaks.
#include "WorkshopDayFixture.h"

#include "app/AdminRoles.h"
#include "app/Colors.h"
#include "app/DefaultTreeReports.h"
#include "app/EditReports.h"
#include "app/RusNameTables.h"
#include "app/SProjects.h"
#include "app/SetPassword.h"
#include "app/SpravAction.h"
#include "app/StaffBooks.h"
#include "app/TypeElem.h"
#include "app/ViewZakaz.h"
#include "app/ZakazFirmDedar.h"
#include "app/TreeBrows.h"
#include "platform/grid/DBGridEh.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QToolButton>

namespace {

// The parameter is a copy, so the replacement never touches the caller's string.
// "Изменить\r\nпароль" becomes "Изменить\nпароль", while a hint that already has single breaks
// passes unchanged. Spaces next to a break survive, which is why some expected hints keep a space
// before \n.
QString Normal(QString hint) { return hint.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// The hints of the buttons and check boxes of the window whose caption is `caption`.
QStringList HintsOfCaption(QWidget& window, const QString& caption) {
    QStringList hints;
    // The search reaches nested children at every depth, hidden ones too. text() returns a copy,
    // so dropping the accelerator mark leaves the button's real caption alone, and a caption "&X"
    // matches "X". The whole caption must match: "В" does not pick up "Выб".
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (b->text().remove(u'&') == caption) hints << Normal(b->toolTip());
    // One entry per matching button, repeats kept, and an empty list when none matches, so
    // comparing it with an expected list also checks how many buttons carry the caption.
    return hints;
}

// The hint of a grid column's title, the column found by its field.
QString TitleHint(const DBGridEh& grid, const QString& field) {
    // The hint is asked of the model's horizontal header under the tooltip role, with the column's
    // index as the header section, so this relies on both counting columns alike. The first column
    // with the field wins.
    for (int c = 0; c < grid.ColumnCount(); ++c)
        if (grid.Column(c).FieldName() == field)
            return Normal(grid.model()->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString());
    // A missing column yields a text that equals no expected hint, so the comparison fails and
    // names the field instead of the test crashing.
    return QStringLiteral("(no column %1)").arg(field);
}

// The hint of the edit button of a grid column (its cell editor shows it on the button).
QString EditButtonHint(const DBGridEh& grid, const QString& field) {
    // The hint is read from the column itself, without opening a cell editor. A column that has a
    // hint but no edit button gives the placeholder, so the check covers the button's presence as
    // well.
    for (int c = 0; c < grid.ColumnCount(); ++c)
        if (grid.Column(c).FieldName() == field)
            return grid.Column(c).HasEditButton() ? Normal(grid.Column(c).EditButtonHint) : QStringLiteral("(no edit button)");
    return QStringLiteral("(no column %1)").arg(field);
}

class Hints : public WorkshopDayFixture {
protected:
    // A failed assertion here makes GoogleTest skip the test body. That matters because the
    // fixture creates the main window only after a successful login, and Menu and Newest use it
    // without a null check.
    void SetUp() override {
        ASSERT_TRUE(LogIn("admin", DemoSet::kAdminPassword)) << rec->errors.join(u'\n').toStdString();
    }
    // The checks are EXPECT because ASSERT cannot be used in a function that returns a value. The
    // result may therefore be null, and each caller asserts it before using the window. W must be
    // a QObject class with its own meta-object, since Newest finds it by qobject_cast.
    template <class W>
    W* Open(const char* entry) {
        EXPECT_TRUE(Menu(entry)) << entry;
        W* window = Newest<W>();
        EXPECT_TRUE(window) << entry;
        return window;
    }
    // The controls of a tree book: its tree bar and its filter panel.
    static void ExpectTreeBook(TfmTreeBrows& book, const QString& treeHint) {
        // Taking the book by its base class lets one helper serve windows of different classes.
        // Only the tree check box's hint varies between callers, so it comes in as a parameter.
        EXPECT_EQ(Normal(book.tbAdd->toolTip()), "Добавить запись");
        EXPECT_EQ(Normal(book.tbChald->toolTip()), "Добавить дочерний\nэлемент");
        EXPECT_EQ(Normal(book.sbMove->toolTip()), "Перемещает товар\nна другую ветвь");
        EXPECT_EQ(Normal(book.cbTree->toolTip()), treeHint);
    }
};

TEST_F(Hints, UsersAndRightsWindows) {
    auto* users = Open<TfmSetPassword>("aEnterPassword");
    ASSERT_TRUE(users);
    ExpectTreeBook(*users, kTreeOnScreenHint);
    const std::pair<QToolButton*, const char*> buttons[] = {
        {users->sbModifyUser, "Изменить\nпароль"},
        {users->sbSetRole, "Установка\nроли"},
        {users->sbDelRole, "Снятие\nроли"},
        {users->SpeedButton1, "Установка\nвсех прав\nроли пользователю"},
        {users->SpeedButton2, "Удаление всех прав\nроли с пользователя"},
        {users->sbCopyUser, "Копирование \nпользователя"},
        {users->sbSetRoleAll, "Установка прав \nдля всех пользователей"},
        {users->sbSetAllRoles, "Определение сразу \nвсех ролей"}};
    // Every pair is checked even after a mismatch, and the expected hint is printed to tell which
    // button failed.
    for (const auto& [button, hint] : buttons) EXPECT_EQ(Normal(button->toolTip()), QString::fromUtf8(hint)) << hint;

    auto* roles = Open<TfmAdmin_Roles>("aRoles");
    ASSERT_TRUE(roles);
    ExpectTreeBook(*roles, kTreeOnScreenHint);
    EXPECT_EQ(Normal(roles->sbSetAll_ThisPrav->toolTip()), "Полная установка\nроли");
    EXPECT_EQ(Normal(roles->sbSetRoles_All->toolTip()), "Полная установка\nроли для всех");
    EXPECT_EQ(Normal(roles->sbSetAllRoles->toolTip()), "Определение сразу \nвсех ролей");
    // Each caption belongs to two buttons, one that sets the mark and one that clears it. The
    // expected order, set before clear, is the order in which the child search finds them, so
    // reordering the buttons in the window can fail this check.
    const std::tuple<const char*, const char*, const char*> pairs[] = {
        {"*", "Отметить всё", "Отменить всё"},
        {"Выб", "Отметить \nвезде выборку", "Отменить \nвезде выборку"},
        {"У", "Отметить везде\nУдаление", "Отменить везде\nУдаление"},
        {"М", "Отметить везде\nмодификацию", "Отменить везде\nмодификацию"},
        {"В", "Отметить везде\nвставку", "Отменить везде\nвставку"},
        {"И", "Отметить везде\nизвлечение", "Отменить везде\nизвлечение"}};
    for (const auto& [caption, on, off] : pairs)
        EXPECT_EQ(HintsOfCaption(*roles, QString::fromUtf8(caption)), (QStringList{QString::fromUtf8(on), QString::fromUtf8(off)}))
            << caption;
    const std::pair<const char*, const char*> titles[] = {{"TYPETABLE", "Тип:\nТ - таблица\nP - процедура"},
                                                          {"ISSEL", "Выборка"},
                                                          {"ISDELETE", "Удаление"},
                                                          {"ISUPDATE", "Модификация"},
                                                          {"ISINSERT", "Вставка"},
                                                          {"ISEXEC", "Извлечение"}};
    for (const auto& [field, hint] : titles) EXPECT_EQ(TitleHint(*roles->deBrows, QLatin1String(field)), QString::fromUtf8(hint));

    auto* names = Open<TfmRusNameTables>("aRusNameTables");
    ASSERT_TRUE(names);
    ExpectTreeBook(*names, kTreeOnScreenHint);

    auto* projects = Open<TfmSProjects>("aSProjects");
    ASSERT_TRUE(projects);
    // The two columns sit in different grids of the same window, so each lookup names its own
    // grid.
    EXPECT_EQ(EditButtonHint(*projects->deBrows, "SPROJECTDEFNAME"), "Указание пути \nк базе данных-эталону");
    EXPECT_EQ(EditButtonHint(*projects->dgeFldSProj, "FLDPROJNAME"), "Указание путей\nк базам данных");
}

TEST_F(Hints, ReportBooks) {
    auto* reports = Open<TfmEditReports>("aEditReports");
    ASSERT_TRUE(reports);
    ExpectTreeBook(*reports, kTreeOnScreenHint);
    EXPECT_EQ(Normal(reports->sbLoad->toolTip()), "Загружает отчёт\nиз файла");
    EXPECT_EQ(Normal(reports->sbEdit->toolTip()), "Редактирует очёт\nв базе-данных");
    EXPECT_EQ(Normal(reports->sbSave->toolTip()), "Сохраняет отчёт\nв файл");
    EXPECT_EQ(Normal(reports->sbCopy->toolTip()), "Копирование \nотчётов");

    auto* defaults = Open<TfmDefaultTree_Reports>("aDefEditReport");
    ASSERT_TRUE(defaults);
    ExpectTreeBook(*defaults, kTreeOnScreenHint);
    EXPECT_EQ(Normal(defaults->sbEdit->toolTip()), "Редактирует очёт\nв базе-данных");
    EXPECT_EQ(Normal(defaults->sbCopy->toolTip()), "Копирование отчёта");

    auto* actions = Open<TfmSpravAction>("aSpravActions");
    ASSERT_TRUE(actions);
    EXPECT_EQ(Normal(actions->bbEmpty->toolTip()), "Выбрать");
}

TEST_F(Hints, CatalogueAndOrderBooks) {
    auto* types = Open<TfmTypeElem>("aSetsElem");
    ASSERT_TRUE(types);
    // This book's expected tree hint is written out here, unlike the other tree books, which share
    // kTreeOnScreenHint.
    ExpectTreeBook(*types, QStringLiteral("Показать/скрыть\nдерево"));
    EXPECT_EQ(Normal(types->sbRefresh->toolTip()), "Обновить");

    auto* colours = Open<TfmColors>("aColors");
    ASSERT_TRUE(colours);
    EXPECT_EQ(Normal(colours->tbAdd->toolTip()), "Добавить запись");
    EXPECT_EQ(Normal(colours->tbChald->toolTip()), "Добавить дочерний\nэлемент");
    EXPECT_EQ(Normal(colours->sbRefresh->toolTip()), "Обновить");
    EXPECT_EQ(TitleHint(*colours->deBrows, "OLDCOLOR"), "Используется \nцвет или нет");

    auto* shops = Open<TfmTochk>("aTocks");
    ASSERT_TRUE(shops);
    // Only the number of breaks is compared, not the wording. A missing column still fails,
    // because its placeholder text has no line break and counts 0.
    EXPECT_EQ(TitleHint(*shops->deBrows, "OLDTOCHK").count(u'\n'), 1);  // on two lines

    auto* customers = Open<TfmZakazFirmDedar>("aZakazchik");
    ASSERT_TRUE(customers);
    // simplified() turns each run of whitespace, line breaks included, into one space and trims
    // the ends. "товар \nна" and "товар на" thus compare equal: the wording is checked here, but
    // not where the line breaks.
    EXPECT_EQ(Normal(customers->sbMove->toolTip()).simplified(), "Перемещает товар на другую ветвь");
    EXPECT_EQ(Normal(customers->tbAdd->toolTip()), "Добавить запись");
    EXPECT_EQ(Normal(customers->tbChild->toolTip()).simplified(), "Добавить дочерний элемент");

    auto* sketches = Open<TfmViewZakaz>("aViewEskiz");
    ASSERT_TRUE(sketches);
    EXPECT_EQ(Normal(sketches->sbRecalcAll->toolTip()).simplified(), "Ведёт пересчёт расхода материалов за выбранный период");
    EXPECT_EQ(Normal(sketches->sbRecalc->toolTip()).simplified(), "Ведёт пересчёт расхода материалов выбранного заказа");
}

}  // namespace
