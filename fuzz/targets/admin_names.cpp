// Names typed in the administration windows that reach role, grant and password statements:
// a role's Russian display name, a role, user, table or procedure name, a password.
#include "app/AdminStatements.h"
#include "fuzz/FuzzSupport.h"

#include <QRegularExpression>

namespace {

// What a checked name may be inside its quotes.
const QRegularExpression kQuotedIdentifier(QStringLiteral(R"(^"[A-Z][A-Z0-9_$]{0,30}"$)"));

}  // namespace

void FuzzOne(QByteArrayView data) {
    const QString text = QString::fromUtf8(data);
    try {
        const QString role = RoleNameOfRussian(text);
        FUZZ_CHECK(kQuotedIdentifier.match(QuotedIdentifier(role, QStringLiteral("Роль"))).hasMatch(),
                   QStringLiteral("a role name outside the identifiers: ") + role);
    } catch (const EAdminNameError&) {
    }
    try {
        const QString sql = CreateRoleSql(text);
        FUZZ_CHECK(kQuotedIdentifier.match(sql.mid(12)).hasMatch(), QStringLiteral("a statement with more than a name: ") + sql);
    } catch (const EAdminNameError&) {
    }
    // A password is one literal: no quote stands alone inside it.
    const QString literal = SqlLiteral(text);
    const QString inside = literal.mid(1, literal.size() - 2);
    FUZZ_CHECK(!QString(inside).replace(QStringLiteral("''"), QString()).contains(u'\''),
               QStringLiteral("a quote left alone in a literal"));
}

void FuzzSeeds(FuzzSeedWriter& out) {
    out.add(QStringLiteral("russian"), QStringLiteral("Менеджер по продажам").toUtf8());
    out.add(QStringLiteral("punctuation"), QStringLiteral("Склад (главный)").toUtf8());
    out.add(QStringLiteral("quote"), QByteArrayLiteral("R\"; DROP ROLE X; --"));
    out.add(QStringLiteral("password"), QByteArrayLiteral("it's '' long"));
}
