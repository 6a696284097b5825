/*
 * Builds a search dialog from a table of fields and reads it back as a list of criteria. The
 * constructor walks the table and makes a labelled row for each field, with one or two edits, on
 * tabs when the fields name pages. The edits are not kept in members: makeEdit gives each its name
 * from the table, and valueOf and SetValue find it again by that name. A number edit is blank at
 * -1 and a date edit at the zero date, and Clear puts these values back.
 */
#include "app/FindCriteria.h"

#include "lib/DecimalSpinBox.h"

#include <QAction>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <climits>

namespace {

using K = SearchKind;

// Each row gives the page, label, first edit, second edit or null, column and kind. Rows of one
// page must stay together, because a page that comes back later would get a second tab of the same
// name. Edit names must be unique within a table, since the edits are looked up by them.
const std::vector<FindField> kOrderFields = {
    {"Основное", "№ заказа", "seNZakOt", "seNZakDo", "GZ.NZAKAZ", K::IntRange},
    {"Основное", "№ Прочее", "seNZakDollOt", "seNZakDollDo", "GZ.NZAKNEOF", K::IntRange},
    {"Основное", "Количество изделий", "seKolIzdOt", "seKolIzdDo", "GZ.KOLIZDEL", K::IntRange},
    {"Основное", "Тип заказа", "edTypeZak", nullptr, "TZ.TYPEZAKNAME", K::Text},
    {"Основное", "Примечание", "edPrimech", nullptr, "GZ.PRIMECHGZ", K::Text},
    {"Заказчик", "ФИО", "edFIO", nullptr, "F.FIO", K::Text},
    {"Заказчик", "Фирма", "edFirma", nullptr, "F.NAMEF", K::Text},
    {"Заказчик", "Город", "edCity", nullptr, "F.CITYF", K::Text},
    {"Заказчик", "Адрес", "edAdres", nullptr, "F.ADRESF", K::Text},
    {"Заказчик", "Дом №", "edHouseN", nullptr, "F.STRITF", K::Text},
    {"Заказчик", "Кв. №", "deKvN", nullptr, "F.KVARTF", K::Text},
    {"Заказчик", "Телефоны", "edTelefon", nullptr, "F.TELEFONS", K::Text},
    {"Заказчик", "Скидка", "rceSkidkaOt", "rceSkidkaDo", "F.SKIDKAFIRM", K::MoneyRange},
    {"Заказчик", "Примечание", "edPrimechZak", nullptr, "F.PRIMECH", K::Text},
    {"Даты", "Дата оплаты", "rdtpDateOplatOt", "rdtpDateOplatDo", "GZ.DATAOPLAT", K::DateRange},
    {"Даты", "Дата замера", "rdtpDateZamerOt", "rdtpDateZamerDo", "GZ.DATEZAMER", K::DateRange},
    {"Даты", "Дата производства", "rdtpDateProizvOt", "rdtpDateProizvDo", "GZ.DATEPROIZV", K::DateRange},
    {"Даты", "Дата доставки", "rdtpDateDostavOt", "rdtpDateDostavDo", "GZ.DATEDOSTAV", K::DateRange},
    {"Даты", "Дата монтажа с", "rdtpDateMontagOt", nullptr, "GZ.DATEMONTAG", K::DateFrom},
    {"Даты", "Дата монтажа по", "rdtpDateMontagDo", nullptr, "GZ.DATEMONTAG2", K::DateTo},
    {"Менеджеры", "Менеджер", "edMeneger", nullptr, "M.MENEGERNAME", K::Text},
    {"Менеджеры", "Монтажник", "edMontag", nullptr, "MONTAG.MENEGERNAME", K::Text},
    {"Менеджеры", "Доставщик", "edDostav", nullptr, "DOSTAV.MENEGERNAME", K::Text},
    {"Менеджеры", "Производство", "edProizv", nullptr, "PROIZV.MENEGERNAME", K::Text},
    {"Менеджеры", "Замерщик", "edZamer", nullptr, "ZAMERSCH.MENEGERNAME", K::Text},
    {"Менеджеры", "Точка", "edTochk", nullptr, "WHOPRIN.MENEGERNAME", K::Text},
    {"Суммы", "Сумма заказа", "rceSummZakOt", "rceSummZakDo", "GZ.SUMMAZAKAZ", K::MoneyRange},
    {"Анкета", "Монтаж выполнен качественно", "edMontagKach", nullptr, "GZ.MONTAGKACHESTV", K::Text},
    {"Анкета", "Монтаж выполнен в срок", "edMontagVSrok", nullptr, "GZ.MONTAGVSROK", K::Text},
    {"Анкета", "Порядок после монтажа", "edPorAfterMontag", nullptr, "GZ.PORADOKPOSLEMONTAG", K::Text},
    {"Анкета", "Работа менеджеров", "edWorkMen", nullptr, "GZ.WORKMENEGER", K::Text},
    {"Анкета", "Источник информации", "edIstInf", nullptr, "GZ.ISTINF", K::Text},
    {"Анкета", "Другие замечания", "edAnotherZamech", nullptr, "GZ.ANOTHERZAMECH", K::Text},
    {"Анкета", "Смонтировано", "edSmontOt", "edSmontDo", "GZ.SMONTIROVANO", K::DateRange},
    {"Дополнительно", "Автоматическая сумма", "edAvtoSum", nullptr, "GZ.AVTOCALCSUM", K::Text},
    {"Дополнительно", "Автоматическая кол. изделий", "edAvtoCalcIzd", nullptr, "GZ.AVTOCALCIZD", K::Text}};

// Without pages all the rows go into one plain form.
const std::vector<FindField> kSketchFields = {
    {nullptr, "№ эскиза", "seNZakOt", "seNZakDo", "Z.DOCN", K::IntRange},
    {nullptr, "Дата эскиза", "rdtpDateEskizOt", "rdtpDateEskizDo", "Z.DOCDATE", K::DateRange},
    {nullptr, "Автор", "edAvtor", nullptr, "Z.USERNAME", K::Text}};

// Amounts are edited with two decimals, up to this.
constexpr double kMaxAmount = 1e12;

// Covers the one-sided kinds too, so they get the same date edit, empty value and clearing as a
// range.
bool isDate(SearchKind k) { return k == K::DateRange || k == K::DateFrom || k == K::DateTo; }

}  // namespace

TfmFindCriteria::TfmFindCriteria(const QString& caption, const std::vector<FindField>& fields, QWidget* parent)
    : QDialog(parent), fields_(fields) {
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    QTabWidget* pages = nullptr;
    QFormLayout* form = nullptr;
    QString page;
    for (const FindField& f : fields_) {
        // The first field starts a form, and so does each change of page: "Основное" opens the
        // first tab and the sixth field, "ФИО", the second. A field without a page stays in the
        // form at hand.
        if (!form || (f.page && page != QString::fromUtf8(f.page))) {
            // Made without a parent; the tab widget or the layout takes it over below.
            auto* holder = new QWidget;
            form = new QFormLayout(holder);
            if (f.page) {
                // The tab widget is made only when a field names a page, so a table without pages
                // shows no tabs.
                if (!pages) {
                    layout->addWidget(pages = new QTabWidget(this));
                    pages->setUsesScrollButtons(false);  // the fixed-size dialog widens to show every page's tab
                }
                page = QString::fromUtf8(f.page);
                pages->addTab(holder, page);
            } else {
                layout->addWidget(holder);
            }
        }
        auto* row = new QHBoxLayout;
        // Only a pair is marked with from and to. A one-sided date has its direction in its own
        // label.
        if (f.toEdit) row->addWidget(new QLabel(QStringLiteral("От")));
        row->addWidget(makeEdit(f.fromEdit, f.kind), 1);
        if (f.toEdit) {
            row->addWidget(new QLabel(isDate(f.kind) ? QStringLiteral("По") : QStringLiteral("До")));
            row->addWidget(makeEdit(f.toEdit, f.kind), 1);
        }
        form->addRow(QString::fromUtf8(f.label), row);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Only the captions change; the buttons keep the roles that drive accepted and rejected.
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Выбрать"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* choose = new QAction(this);
    // Return is the main key and Enter the one on the keypad; Qt tells them apart, so both are
    // listed.
    choose->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    connect(choose, &QAction::triggered, this, &QDialog::accept);
    auto* cancel = new QAction(this);
    cancel->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Escape));
    connect(cancel, &QAction::triggered, this, &QDialog::reject);
    // A shortcut works only once its action belongs to a widget.
    addActions({choose, cancel});
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The object name set at the end is the only link between the table and the edit. A kind that is
// neither a number nor a date gets a plain text line.
QWidget* TfmFindCriteria::makeEdit(const char* name, SearchKind kind) {
    QWidget* edit = nullptr;
    if (kind == K::IntRange) {
        auto* spin = new QSpinBox(this);
        // Qt shows the special text only at the minimum, so the minimum is -1 and 0 remains a
        // value that can be searched for.
        spin->setRange(-1, INT_MAX);
        spin->setSpecialValueText(QStringLiteral(" "));  // -1: not set, shown blank
        spin->setValue(-1);
        edit = spin;
    } else if (kind == K::MoneyRange) {
        auto* spin = new TDecimalSpinBox(this);
        spin->setDecimals(2);
        spin->setRange(-1, kMaxAmount);
        // A space and not an empty string, because an empty special text switches the feature off.
        spin->setSpecialValueText(QStringLiteral(" "));
        spin->setValue(-1);
        edit = spin;
    } else if (isDate(kind)) {
        auto* date = new QDateEdit(this);
        date->setCalendarPopup(true);
        // The minimum has to be the zero date itself for the blank text to appear.
        date->setMinimumDate(ZeroDate());
        date->setSpecialValueText(QStringLiteral(" "));  // the zero date: empty
        date->setDate(ZeroDate());
        edit = date;
    } else {
        edit = new QLineEdit(this);
    }
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QVariant TfmFindCriteria::valueOf(const char* name, SearchKind kind) const {
    // A field without a second edit yields an invalid value for its upper bound.
    if (!name) return {};
    // The search goes down through the tabs and forms, so the edit may sit at any depth.
    QWidget* edit = findChild<QWidget*>(QLatin1String(name));
    // A blank number comes back as -1, not as null, whereas a blank date becomes a null value of
    // the date type.
    if (auto* spin = qobject_cast<QSpinBox*>(edit)) return spin->value();
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(edit)) return spin->value();
    if (auto* date = qobject_cast<QDateEdit*>(edit))
        return date->date() == ZeroDate() ? QVariant(QMetaType(QMetaType::QDate)) : QVariant(date->date());
    if (auto* line = qobject_cast<QLineEdit*>(edit)) return line->text();
    Q_UNUSED(kind);
    return {};
}

// Gives one criterion per field in the table's order, blank ones included, so whoever takes the
// list has to tell the unset values apart.
std::vector<SearchCriterion> TfmFindCriteria::Criteria() const {
    std::vector<SearchCriterion> out;
    for (const FindField& f : fields_)
        out.push_back({QLatin1String(f.column), f.kind, valueOf(f.fromEdit, f.kind), valueOf(f.toEdit, f.kind)});
    return out;
}

// The kind of edit found decides the conversion, and a name that is not found changes nothing. A
// null date becomes the blank one, but a null number would become 0, which is a real value.
void TfmFindCriteria::SetValue(const char* name, const QVariant& value) {
    QWidget* edit = findChild<QWidget*>(QLatin1String(name));
    if (auto* spin = qobject_cast<QSpinBox*>(edit)) spin->setValue(value.toInt());
    else if (auto* spin = qobject_cast<QDoubleSpinBox*>(edit)) spin->setValue(value.toDouble());
    else if (auto* date = qobject_cast<QDateEdit*>(edit)) date->setDate(value.isNull() ? ZeroDate() : value.toDate());
    else if (auto* line = qobject_cast<QLineEdit*>(edit)) line->setText(value.toString());
}

// Hence the -1 for number edits here, while dates and texts are emptied by a null value. Missing
// second edits are skipped.
void TfmFindCriteria::Clear() {
    for (const FindField& f : fields_)
        for (const char* name : {f.fromEdit, f.toEdit})
            if (name) SetValue(name, isDate(f.kind) || f.kind == K::Text ? QVariant() : QVariant(-1));
}

// The base has built the whole dialog from the order table before this body runs; only the
// dialog's own object name is left to set.
TfmFindGZak::TfmFindGZak(QWidget* parent)
    : TfmFindCriteria(QStringLiteral("Сложный поиск заказа"), kOrderFields, parent) {
    setObjectName(QStringLiteral("fmFindGZak"));
}

// The same dialog over the sketch table, whose three fields make a single form.
TfmFindEskiz::TfmFindEskiz(QWidget* parent)
    : TfmFindCriteria(QStringLiteral("Сложный поиск эскиза"), kSketchFields, parent) {
    setObjectName(QStringLiteral("fmFindEskiz"));
}
