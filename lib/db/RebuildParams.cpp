/*
 * Derives a query's parameter list from its SQL text. The statement's first word decides where the
 * table name is looked for, and a text without a readable table name, or with a nested select,
 * leaves the parameters alone. Otherwise a new list is built from the markers and takes over
 * values by name from the one still in the dataset.
 */
#include "lib/db/RebuildParams.h"

#include "lib/VMess.h"
#include "platform/data/SqlDataSet.h"

#include <QRegularExpression>

namespace {
// A nested select: " select " found from the ninth character on, but not exactly there.
constexpr int kNestedSelectFrom = 8;  // 0-based index of the ninth character

// Returns the first name that follows the keyword as a whole word, in any letter case. A name in
// double quotes is returned with its quotes.
QString firstTokenAfter(const QString& sql, const QString& keyword) {
    QRegularExpression re(QStringLiteral("\\b%1\\s+(\"[^\"]+\"|[A-Za-z_][A-Za-z0-9_$]*)").arg(keyword),
                          QRegularExpression::CaseInsensitiveOption);
    auto m = re.match(sql);
    return m.hasMatch() ? m.captured(1) : QString();
}
}  // namespace

QString TableNameFromSql(const QString& sql) {
    static const QRegularExpression first(QStringLiteral("^\\s*([A-Za-z]+)"));
    const QString verb = first.match(sql).captured(1).toUpper();
    if (verb == u"SELECT" || verb == u"DELETE") return firstTokenAfter(sql, QStringLiteral("FROM"));
    if (verb == u"INSERT") return firstTokenAfter(sql, QStringLiteral("INTO"));
    // Here the verb itself stands before the table: "update ZAKAZ set ..." gives "ZAKAZ".
    if (verb == u"UPDATE") return firstTokenAfter(sql, QStringLiteral("UPDATE"));
    return {};
}

void RebuildParams(const QString& sql, DataSet& dataSet) {
    auto* target = dynamic_cast<SqlDataSet*>(&dataSet);
    if (!target) {
        ShowError(QStringLiteral("Источник данных не является TSQLQuery или TSQLClientDataSet!"));
        return;
    }
    if (TableNameFromSql(sql).isEmpty()) return;
    const int nested = int(sql.toLower().indexOf(QLatin1String(" select "), kNestedSelectFrom));
    if (nested >= 0 && nested != kNestedSelectFrom) return;
    Params rebuilt;
    for (const QString& name : ParamNames(sql)) {
        Param& p = rebuilt.Add(name, ParamType::Input);
        // The dataset still holds its former list here, so value and type can be looked up by
        // name.
        if (const Param* old = target->Params().FindParam(name)) {
            p.value = old->value;
            p.dataType = old->dataType;
        }
    }
    // A text without markers leaves the present list as it was.
    if (rebuilt.Count() > 0) target->Params() = rebuilt;
}

void RebuildDataSetParams(DataSet& dataSet) {
    auto* target = dynamic_cast<SqlDataSet*>(&dataSet);
    if (!target) {
        ShowError(QStringLiteral("Источник данных не является TSQLQuery или TSQLClientDataSet!"));
        return;
    }
    target->Close();
    RebuildParams(target->SqlText(), dataSet);
}
