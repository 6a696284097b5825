/*
 * Runs a database procedure over a period and spreads the row it returns over read-only edits. The
 * table of questions drives both halves: buildControls makes an edit for each answer and files it
 * in counts under the answer's column, and RefreshStat walks counts to fill the edits. A refresh
 * comes from SetPeriod, from the button or from leaving a date, and the query is closed again
 * after it.
 */
#include "app/MontagStatistika.h"

#include "app/FocusHooks.h"
#include "app/JournalDateEdit.h"
#include "app/Main.h"
#include "lib/WorkPeriod.h"
#include "model/db/TdmDedar.h"
#include "platform/base/Abort.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct Answer {
    // Captions are UTF-8 text for the window.
    const char* caption;
    // Has to be a column that MONTAGSTAT returns, because RefreshStat looks the count up by this
    // name.
    const char* column;
};
struct Question {
    const char* caption;
    std::vector<Answer> answers;
};
// An answer added here gets its edit and its count without further code. The column names must
// differ from one another, since counts keeps one edit per name.
const Question kQuestions[] = {
    {"Монтаж выполнен качественно?", {{"Да", "MONTAG_KACH_Y"}, {"Нет", "MONTAG_KACH_N"}}},
    {"Монтаж выполнен в срок?", {{"Да", "MONTAG_SROK_Y"}, {"Нет", "MONTAG_SROK_N"}}},
    {"Остался порядок в помещении после монтажа?", {{"Да", "PORADOK_Y"}, {"Нет", "PORADOK_N"}}},
    {"Оценка работы менеджера", {{"Хорошо", "MENEGER_GOOD"}, {"Плохо", "MENEGER_BED"}}},
    {"Источник получения информации",
     {{"TV", "INF_TV"}, {"Газета", "INF_GAZETA"}, {"Радио", "INF_RADIO"}, {"Почта", "INF_POST"}, {"Др.", "INF_ANOTHER"}}}};

}  // namespace

TfmMontagStatistika::TfmMontagStatistika(QWidget* owner)
    : TMDIChild(owner), iqMontagStat(DedarMainConnection(), QStringLiteral("iqMontagStat")) {
    setObjectName(QStringLiteral("fmMontagStatistika"));
    setWindowTitle(QStringLiteral("Статистика"));
    ErrorDB->SQLConnect = DedarMainConnection();
    // The text is set once; each refresh changes just the two parameters.
    iqMontagStat.SetSQL(QStringLiteral("SELECT * FROM MONTAGSTAT(:DATEOT, :DATEDO)"));
    buildControls();
}

void TfmMontagStatistika::buildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("С"), this));
    deOt = MakeJournalDateEdit(this, "deOt");
    period->addWidget(deOt);
    period->addWidget(new QLabel(QStringLiteral("По"), this));
    deDo = MakeJournalDateEdit(this, "deDo");
    period->addWidget(deDo);
    sbRefresh = new QPushButton(QStringLiteral("Обновить"), this);
    sbRefresh->setObjectName(QStringLiteral("sbRefresh"));
    period->addWidget(sbRefresh);
    period->addStretch();
    layout->addLayout(period);
    for (const Question& q : kQuestions) {
        auto* box = new QGroupBox(QString::fromUtf8(q.caption), this);
        auto* row = new QHBoxLayout(box);
        for (const Answer& a : q.answers) {
            row->addWidget(new QLabel(QString::fromUtf8(a.caption), box));
            auto* count = new QLineEdit(box);
            count->setObjectName(QLatin1String(a.column));
            count->setReadOnly(true);
            // Room for seven digits in the current font, plus 12 pixels.
            count->setMaximumWidth(count->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
            row->addWidget(count);
            counts[QLatin1String(a.column)] = count;
        }
        row->addStretch();
        layout->addWidget(box);
    }
    layout->addStretch();
    connect(sbRefresh, &QPushButton::clicked, this, [this] { GuardEvent([this] { RefreshStat(); }); });
    // Leaving either date refreshes the counts, so they follow a typed period without the button.
    OnFocusOut(deOt, [this] { RefreshStat(); });
    OnFocusOut(deDo, [this] { RefreshStat(); });
}

// Setting a date from code does not move the focus, so the refresh is called here. It comes after
// both dates are set, so that no query runs with the new start and the old end.
void TfmMontagStatistika::SetPeriod(const QDate& from, const QDate& to) {
    deOt->setDate(from);
    deDo->setDate(to);
    RefreshStat();
}

void TfmMontagStatistika::RefreshStat() {
    iqMontagStat.Close();
    iqMontagStat.ParamByName(QStringLiteral("DATEOT")).SetValue(DayStart(deOt->date()));
    iqMontagStat.ParamByName(QStringLiteral("DATEDO")).SetValue(DayStart(deDo->date()));
    iqMontagStat.Open();
    // An empty result clears the edits, so that counts of an earlier period do not stay beside the
    // new dates.
    for (auto& [column, edit] : counts)
        edit->setText(iqMontagStat.IsEmpty() ? QString() : iqMontagStat.FieldByName(column).AsString());
    // The edits hold copies as text, so the result need not stay open.
    iqMontagStat.Close();
}
