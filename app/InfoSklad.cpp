/*
 * Builds an information window that shows the session's settings as read-only text. The
 * constructor prepares the tab widget, the prefix table with its grid, and the directives box, but
 * adds no page; DoOpenData creates the pages and fills them from the settings records. It adds its
 * pages anew on each call, so it is meant to run once per window. The caption and value pairs pass
 * through one helper that names the value's label after its caption, which is how a value is later
 * found by its caption. Values are turned into text at that moment, so a setting changed
 * afterwards does not show here.
 */
#include "app/InfoSklad.h"

#include "lib/AppConsts.h"
#include "lib/UserProg.h"
#include "lib/Xbase.h"
#include "lib/grid/GridHelpers.h"
#include "lib/grid/TSaveDBGridEh.h"
#include "platform/base/FormatSettings.h"
#include "platform/grid/DBGridEh.h"

#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kNotAssigned = QStringLiteral("Not Assigned");

// An invalid or null date becomes empty text instead of being passed on to the field formatter.
QString date(const QDate& d) { return d.isValid() ? FieldValueText(FieldType::Date, d) : QString(); }

}  // namespace

QString FormatF(double value) {
    // QString::number ignores the locale: it writes a point and no group separators, so the
    // replacement below touches nothing but the decimal point. With a comma as the separator, 20
    // becomes "20.00" and then "20,00".
    QString text = QString::number(value, 'f', 2);
    return text.replace(u'.', AppFormatSettings().decimalSeparator);
}

TfmInfoSklad::TfmInfoSklad(QWidget* owner) : TMDIChild(owner) {
    setObjectName(QStringLiteral("fmInfoSklad"));
    setWindowTitle(QStringLiteral("Информация о программе"));
    pcInf = new QTabWidget(this);
    pcInf->setObjectName(QStringLiteral("pcInf"));
    pcInf->setUsesScrollButtons(false);  // the window is at least as wide as its eight tabs
    (new QVBoxLayout(this))->addWidget(pcInf);
    // The order of the two fields matters: DoOpenData writes the identifier through FieldAt(0) and
    // the prefix through FieldAt(1).
    mdPrefs.AddField(QStringLiteral("PrefID"), FieldType::Integer).SetDisplayLabel(QStringLiteral("ID"));
    mdPrefs.AddField(QStringLiteral("Prefs"), FieldType::String, 50).SetDisplayLabel(QStringLiteral("Префикс"));
    // The grid, like the directives box below, is created without a parent; it gets one when
    // DoOpenData adds it to the layout of its page.
    dePrefs = new DBGridEh;
    dePrefs->setObjectName(QStringLiteral("dePrefs"));
    dePrefs->SetReadOnly(true);
    dePrefs->OnDrawColumnCell = DrawGridCurrentRow;
    dePrefs->OnDrawFooterCell = DrawGridFooterCell;
    SaveDBGridEh1 = new TSaveDBGridEh(this);
    SaveDBGridEh1->setObjectName(QStringLiteral("SaveDBGridEh1"));
    SaveDBGridEh1->SetDBGridEh(dePrefs);
    meDirectives = new QPlainTextEdit;
    meDirectives->setReadOnly(true);
}

// mdPrefs is a member, so it is destroyed before the base class deletes the child widgets.
// Detaching it here keeps the grid from holding a dataset that no longer exists.
TfmInfoSklad::~TfmInfoSklad() { dePrefs->SetDataSet(nullptr); }

// Adds a tab whose layout is a QFormLayout. Callers static_cast the layout to that type without a
// check, so a page made here has to keep it.
QWidget* TfmInfoSklad::page(const QString& title) {
    auto* w = new QWidget;
    new QFormLayout(w);
    pcInf->addTab(w, title);
    return w;
}

// Adds one caption and value line to a page and returns the value's label. Both labels are created
// even when the line is not to be seen, so Value can still find it.
QLabel* TfmInfoSklad::row(QWidget* page, const QString& caption, const QString& value, bool visible) {
    auto* label = new QLabel(caption);
    auto* field = new QLabel(value);
    // The caption is the lookup key for Value, so it has to be unique across all the pages, not
    // just within its own.
    field->setObjectName(caption);
    field->setTextInteractionFlags(Qt::TextSelectableByMouse);
    static_cast<QFormLayout*>(page->layout())->addRow(label, field);
    // Visibility is set after addRow because the layout gives the labels their parent; showing a
    // QLabel that has no parent would open it as a window of its own. Both halves are hidden
    // together, so no caption is left without its value.
    label->setVisible(visible);
    field->setVisible(visible);
    return field;
}

// Searches the whole window recursively for an exact object name, so the caption must be given
// with its colon: "Сбор:" is found, "Сбор" is not. Before DoOpenData has run there are no value
// labels to find.
QLabel* TfmInfoSklad::Value(const QString& caption) const { return findChild<QLabel*>(caption); }

void TfmInfoSklad::AddDirective(const QString& name) {
    QString text = meDirectives->toPlainText();
    // The separator depends on the text already in the box: "ADMIN" added to an empty box gives
    // "ADMIN", and "SKINS" after it gives "ADMIN+SKINS". Text of blanks alone counts as empty
    // here.
    if (!text.trimmed().isEmpty()) text += u'+';
    meDirectives->setPlainText(text + name);
}

QStringList TfmInfoSklad::BuildFeatures() {
    // What this build has: grid export and import, administration, skins, background music.
    return {QStringLiteral("TABLEIMPORT_EXPORT"), QStringLiteral("ADMIN"), QStringLiteral("SKINS"),
            QStringLiteral("MULTIMEDIA")};
}

void TfmInfoSklad::DoOpenData() {
    SaveDBGridEh1->RestoreGrid();
    const TFirma_Sets& firm = Firma_Sets();
    const TUser_Sets& user = User_Sets();
    const TSecurity& s = user.security;
    QWidget* p = page(QStringLiteral("Общие"));
    row(p, QStringLiteral("Плательщик НДС:"), FormatF(firm.percent));
    row(p, QStringLiteral("Срок действия сч-факт.:"), QString::number(firm.invoiceDays));
    row(p, QStringLiteral("1-я валюта:"), firm.firstCurrency);
    row(p, QStringLiteral("2-я валюта:"), firm.secondCurrency);
    row(p, QStringLiteral("Авт. снятие резерва:"), BoolToDaNet(firm.autoDeleteReserves));
    row(p, QStringLiteral("Сбор:"), FormatF(firm.feeRate.toDouble()));
    row(p, QStringLiteral("Алгоритм списания:"), QString::number(user.writeOffAlgorithm));
    row(p, QStringLiteral("Приход в ост:"), BoolToDaNet(firm.incomingSetBalances));
    row(p, QStringLiteral("Сегодня:"), date(System_Sets().workDate));
    row(p, QStringLiteral("Закрытый период:"), QString());

    p = page(QStringLiteral("Пользователь"));
    // The flag is both the value and the visibility, so a user without this right does not see
    // that the line exists, while Value still returns its label.
    row(p, QStringLiteral("Видит неофициальное:"), BoolToDaNet(user.seesUnofficial), user.seesUnofficial);
    row(p, QStringLiteral("Код неизвестной фирмы:"), QString::number(user.unknownFirm));
    row(p, QStringLiteral("№ сети:"), QStringLiteral("0"));
    row(p, QStringLiteral("Показывать счета:"), BoolToDaNet(user.showInvoices));
    row(p, QStringLiteral("Путь к советам дня:"), user.tipsFileName);
    row(p, QStringLiteral("Режим приложения:"), user.GetModeText());
    row(p, QStringLiteral("Отчёт в базе данных:"), BoolToDaNet(user.reportsInDatabase));
    row(p, QStringLiteral("Переимен. без вопросов:"), BoolToDaNet(user.renameWithoutAsking));
    row(p, QStringLiteral("Авт. пров. резерв:"), BoolToDaNet(user.checkReserve));
    row(p, QStringLiteral("Время пров. резерва:"), QString::number(user.reserveCheckTime));
    row(p, QStringLiteral("Время обн. инф. (мсек):"), QString::number(user.infoRefreshTime));
    row(p, QStringLiteral("Время обн. в журн.(мсек):"), QString::number(user.journalRefreshTime));
    row(p, QStringLiteral("Текущий язык:"), user.language);
    row(p, QStringLiteral("Автосохранение таблиц:"), BoolToDaNet(user.autoSaveGrid));
    row(p, QStringLiteral("Имя пользователя:"), UserProg.UserName);
    row(p, QStringLiteral("InterBase-имя польз.:"), UserProg.DBUserName);
    row(p, QStringLiteral("Название роли:"), UserProg.RoleName);

    p = page(QStringLiteral("Защита"));
    row(p, QStringLiteral("Права пользователя:"), QString::number(s.accessLevel));
    // The order in the array is the order on the page. The rights are split into two arrays
    // because a text value, the default grid user, stands between them and cannot go through
    // BoolToDaNet. The captions are plain char literals, hence fromUtf8.
    const std::pair<const char*, bool> flags[] = {
        {"Может изменять шаблоны:", s.canChangeReportTemplates}, {"Может ред. документ:", s.canEditResultDocument},
        {"Проверяющий:", s.isChecker}, {"Может ред. меню:", s.canEditMenu},
        {"Может настр. раб. стол:", s.canSetUpDesktop}, {"Может ред. вид. столбцы:", s.canChangeColumnVisibility},
        {"Может ред. назв. стобц.:", s.canRenameColumns}, {"Сохранять сост. таблицы:", s.saveGridState}};
    for (const auto& [caption, on] : flags) row(p, QString::fromUtf8(caption), BoolToDaNet(on));
    row(p, QStringLiteral("Настр. табл. по умолч.:"), s.defaultGridUser);
    const std::pair<const char*, bool> more[] = {
        {"Может изм. справочники:", s.canChangeRefBooks}, {"Может изм. справ. коэф.:", s.canChangeCoefBooks},
        {"Может изм. баз. цены:", s.canChangeBasePrices}, {"Может изм. сист. справ.:", s.canChangeSystemBooks},
        {"Администратор программы:", s.adminOtherProduct}, {"Администратор Склада:", s.adminSklad},
        {"Админ. всех модулей:", s.adminAllModules}, {"Админ. принтеров:", s.adminPrinters},
        {"Может ред. новости:", s.canEditNews}};
    for (const auto& [caption, on] : more) row(p, QString::fromUtf8(caption), BoolToDaNet(on));

    p = page(QStringLiteral("Префиксы"));
    // addRow with a single widget lets the grid span both columns of the form, and makes the page
    // its parent.
    static_cast<QFormLayout*>(p->layout())->addRow(dePrefs);
    mdPrefs.Close();
    mdPrefs.Open();
    TPrefix_Docs_Collection& prefixes = Sklad_Sets().prefixes;
    // Each prefix becomes one row, completed by its own Post. With no prefixes the loop does
    // nothing and the grid is attached to an empty table.
    for (qsizetype i = 0; i < prefixes.Count(); ++i) {
        mdPrefs.Append();
        mdPrefs.FieldAt(0).SetValue(prefixes.GetItemByIndex(i)->IDPrefix);
        mdPrefs.FieldAt(1).SetValue(prefixes.GetItemByIndex(i)->Prefix);
        mdPrefs.Post();
    }
    // The grid is attached after the table is filled, so it does not have to follow each appended
    // row. The column width comes after that, since this window adds no columns to the grid
    // itself.
    dePrefs->SetDataSet(&mdPrefs);
    dePrefs->Column(0).SetWidth(46);

    p = page(QStringLiteral("БД"));
    row(p, QStringLiteral("Путь к файлу БД:"), DBInfo.MainDB);
    row(p, QStringLiteral("Путь к файлам отчётов:"), user.reportPath);
    row(p, QStringLiteral("Путь по умолчанию:"), user.defaultFolder);
    row(p, QStringLiteral("Каталог для временных файлов:"), user.tmpFolder);
    row(p, QStringLiteral("Путь к МетаДанным:"), DBInfo.MetaDataDB);
    row(p, QStringLiteral("База данных тарификации телефонов"), firm.telephone);
    row(p, QStringLiteral("База данных тарификации Интернет"), firm.internetAddress);

    p = page(QStringLiteral("Директивы"));
    static_cast<QFormLayout*>(p->layout())->addRow(QStringLiteral("Директивы компиляции:"), meDirectives);
    // AddDirective appends to what is there, so the box is emptied first. The loop then leaves
    // "TABLEIMPORT_EXPORT+ADMIN+SKINS+MULTIMEDIA".
    meDirectives->clear();
    for (const QString& name : BuildFeatures()) AddDirective(name);

    p = page(QStringLiteral("Склады"));
    row(p, QStringLiteral("Склады:"), user.sklads.sklads);
    row(p, QStringLiteral("Видит все склады:"), BoolToDaNet(user.sklads.allSklads));
    p = page(QStringLiteral("Фирмы"));
    row(p, QStringLiteral("Фирмы:"), user.firms.firms);
    row(p, QStringLiteral("Видит все фирмы:"), BoolToDaNet(user.firms.allFirms));
}
