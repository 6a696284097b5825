// The period windows' demo templates: each reads, and asks only for the fields of the lists
// and the variables their windows give (a misspelt name would print empty, never fail).
#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"
#include "platform/report/ReportData.h"
#include "tests/fixtures/db/TestDatabase.h"

#include <QDir>
#include <QSet>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

// Prepares the period templates against two-row sources that answer a field request with the
// field's own name, and collects requests that fall outside the expected lists. A table of
// bindings gives a template its sources, fields and variables; the loop wires them to a fresh
// report, runs Prepare and only then inspects the collected names and the body text. A second loop
// reads the templates of the demo folder without preparing them.
struct Binding {
    const char* file;
    std::map<QString, QStringList> sources;  // band sources with their fields
    QStringList variables;
};

const QStringList kPeriod{QStringLiteral("ДатаОт"), QStringLiteral("ДатаДо")};
const QStringList kRashFields = QStringLiteral("RowNCalc NAMETYPEELEM ParamCalc SYSTNAME RAZMER TOLST POWER COLORNAME EDIZM KOL KolFull SUMCENA").split(u' ');
const QStringList kSums = QStringLiteral("SUMMAZAKAZ OPLATAGRN OPLATADOLL OSTATOKGRN OSTATOKDOLL").split(u' ');

}  // namespace

TEST(DemoTemplates, PeriodTemplatesBindToTheirListsAndVariables) {
    // The lists are upper bounds: a field or variable outside them fails, one the template never
    // asks for does not. Names are compared with case.
    const std::vector<Binding> bindings{
        {"RashPerDedar.frf", {{"frdRashPer", kRashFields}}, kPeriod},
        {"RashPerDedar2.frf", {{"frdRashPer", kRashFields}}, kPeriod},
        {"RashPerDedarNonSys.frf", {{"frdRashPer", kRashFields}}, kPeriod},
        {"RashPerDedarNonSys2.frf", {{"frdRashPer", kRashFields}}, kPeriod},
        {"ZakazIzg.frf", {{"frdZakIzg", QStringLiteral("RecNoCalc GROUPZAKID NZAKAZ DATAOPLAT ESKIZN").split(u' ')}},
         kPeriod + QStringList{QStringLiteral("Заказ№")}},
        {"RealizToch.frf", {{"frdTochk", {"TOCHKID", "TOCHKNAME"}}, {"frdGZakSum", kSums}}, kPeriod},
        {"RealizTochDetile.frf",
         {{"frdTochk", {"TOCHKID", "TOCHKNAME"}}, {"frdGZakSum", kSums},
          {"frdDetileZak", kSums + QStringList{"NZAKAZ", "NZAKNEOF", "GROUPZAKID"}}},
         kPeriod},
    };
    for (const Binding& b : bindings) {
        SCOPED_TRACE(b.file);
        Report report;
        report.LoadFromFile(SourceFile(QStringLiteral("db/demo/report/") + QString::fromLatin1(b.file)));
        std::vector<std::unique_ptr<UserDataSource>> sources;
        QSet<QString> wrongFields, wrongVariables;
        // Sized in full up front because the callbacks keep pointers to its elements, which growth
        // would move.
        std::vector<int> rows(b.sources.size(), 0);
        for (const auto& entry : b.sources) {
            const auto& [name, fields] = entry;
            auto source = std::make_unique<UserDataSource>(name);
            // Index of the source about to be stored, 0 for the first, so it must be read before
            // push_back.
            int* row = &rows[sources.size()];
            source->OnFirst = [row] { *row = 0; };
            source->OnNext = [row] { ++*row; };
            // Rows 0 and 1 exist; the second OnNext makes row 2, the end.
            source->OnCheckEOF = [row] { return *row >= 2; };
            // Captures the map entry because a C++17 lambda cannot capture structured bindings;
            // the entry lives in bindings, beyond this loop pass.
            source->OnGetField = [&wrongFields, &entry](const QString& field) {
                if (!entry.second.contains(field)) wrongFields << entry.first + u'.' + field;
                return QVariant(field);
            };
            report.AddDataSource(source.get());
            sources.push_back(std::move(source));
        }
        report.OnGetValue = [&](const QString& name, QVariant& value) {
            if (!b.variables.contains(name)) wrongVariables << name;
            value = name;
        };
        const QString text = report.Prepare()->Body().toPlainText();
        EXPECT_TRUE(wrongFields.isEmpty()) << wrongFields.values().join(u' ').toStdString();
        EXPECT_TRUE(wrongVariables.isEmpty()) << wrongVariables.values().join(u' ').toStdString();
        // The supplied values hold no bracket, so one left in the text comes from the template,
        // such as a placeholder not replaced.
        EXPECT_FALSE(text.contains(u'[')) << text.toStdString();
    }
    // Every template of the demo set reads.
    for (const QString& name : QDir(SourceFile(QStringLiteral("db/demo/report"))).entryList({QStringLiteral("*.frf")})) {
        Report report;
        EXPECT_NO_THROW(report.LoadFromFile(SourceFile(QStringLiteral("db/demo/report/") + name))) << name.toStdString();
    }
}
