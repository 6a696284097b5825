// The statements of the administration: names only as checked, upper-cased, quoted
// identifiers; a privilege row grants what applies to its kind; the password as a literal.
#include "app/AdminStatements.h"
#include "tests/fixtures/db/SchemaDatabase.h"  // readable QString in failures

#include <gtest/gtest.h>

namespace {

TPrivilegeRow Row(QChar kind, const char* object, const char* flags) {
    TPrivilegeRow r{kind, QLatin1String(object)};
    const QString f = QLatin1String(flags);  // letters of the flags that are on: s d u i r e
    r.select = f.contains(u's');
    r.del = f.contains(u'd');
    r.update = f.contains(u'u');
    r.insert = f.contains(u'i');
    r.references = f.contains(u'r');
    r.execute = f.contains(u'e');
    return r;
}

TEST(AdminStatements, GrantAndRevokeTextsOfTablesAndProcedures) {
    const TGrantee role{QStringLiteral("Menedger"), true};
    const TGrantee user{QStringLiteral("clerk"), false};
    struct Case {
        TPrivilegeRow row;
        TGrantee grantee;
        bool grantOption;
        const char* grant;  // null: nothing to grant
        const char* revoke;
    };
    const Case cases[] = {
        {Row('T', "zakaz", "sdiur"), role, false,
         R"(GRANT SELECT, DELETE, INSERT, UPDATE, REFERENCES ON "ZAKAZ" TO ROLE "MENEDGER")",
         R"(REVOKE ALL ON "ZAKAZ" FROM ROLE "MENEDGER")"},
        // A table row's execute flag grants nothing; a procedure row's table flags neither.
        {Row('T', "ZAKAZ", "se"), user, true, R"(GRANT SELECT ON "ZAKAZ" TO USER "CLERK" WITH GRANT OPTION)",
         R"(REVOKE ALL ON "ZAKAZ" FROM USER "CLERK")"},
        {Row('P', "GETZAKAZN", "sdiure"), role, false, R"(GRANT EXECUTE ON PROCEDURE "GETZAKAZN" TO ROLE "MENEDGER")",
         R"(REVOKE EXECUTE ON PROCEDURE "GETZAKAZN" FROM ROLE "MENEDGER")"},
        {Row('P', "GETZAKAZN", "sdiur"), role, false, nullptr,
         R"(REVOKE EXECUTE ON PROCEDURE "GETZAKAZN" FROM ROLE "MENEDGER")"},
        {Row('T', "ZAKAZ", "e"), role, false, nullptr, R"(REVOKE ALL ON "ZAKAZ" FROM ROLE "MENEDGER")"},
        // A reserved word is a name like any other once quoted.
        {Row('T', "Order", "s"), TGrantee{QStringLiteral("select"), true}, false,
         R"(GRANT SELECT ON "ORDER" TO ROLE "SELECT")", R"(REVOKE ALL ON "ORDER" FROM ROLE "SELECT")"},
    };
    for (const Case& c : cases) {
        const auto grant = GrantRowSql(c.row, c.grantee, c.grantOption);
        EXPECT_EQ(grant.value_or(QString()), c.grant ? QString::fromLatin1(c.grant) : QString()) << c.row.object.toStdString();
        EXPECT_EQ(grant.has_value(), c.row.GrantsAny());
        EXPECT_EQ(RevokeRowSql(c.row, c.grantee), QString::fromLatin1(c.revoke));
    }
    EXPECT_EQ(CreateRoleSql(QStringLiteral("user")), R"(CREATE ROLE "USER")");
    EXPECT_EQ(DropRoleSql(QStringLiteral("Menedger")), R"(DROP ROLE "MENEDGER")");
    EXPECT_EQ(GrantRoleSql(QStringLiteral("Operator"), QStringLiteral("CLERK"), true),
              R"(GRANT "OPERATOR" TO USER "CLERK" WITH ADMIN OPTION)");
    EXPECT_EQ(RevokeRoleSql(QStringLiteral("Operator"), QStringLiteral("CLERK")), R"(REVOKE "OPERATOR" FROM USER "CLERK")");
}

// What can be an identifier: a Latin letter, then letters, digits, "_", "$", at most 31.
TEST(AdminStatements, IdentifiersAreCheckedBeforeAnythingIsBuilt) {
    const std::pair<const char*, bool> names[] = {
        {"A", true}, {"rdb$admin", true}, {"ROLE_1", true}, {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE", true},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF", false}, {"", false}, {"1ROLE", false}, {"_ROLE", false},
        {"MY ROLE", false}, {"R\"; DROP TABLE USERS; --", false}, {"ROLE-1", false}, {"Роль", false}};
    for (const auto& [name, ok] : names) {
        const QString n = QString::fromUtf8(name);
        if (ok) {
            EXPECT_EQ(QuotedIdentifier(n, QStringLiteral("Роль")), u'"' + n.toUpper() + u'"');
        } else {
            EXPECT_THROW(CreateRoleSql(n), EAdminNameError) << name;
            EXPECT_THROW(GrantRoleSql(QStringLiteral("R"), n, false), EAdminNameError) << name;
            EXPECT_THROW(RevokeRowSql(TPrivilegeRow{'T', n}, TGrantee{QStringLiteral("R"), true}), EAdminNameError) << name;
        }
    }
}

// Russian display names: blanks become "_", letters their Latin letters, the name is cut at a
// letter without one; other characters are refused by name.
TEST(AdminStatements, RoleNamesOfRussianNames) {
    EXPECT_EQ(RoleNameOfRussian(QStringLiteral("Менеджер")), QStringLiteral("Menedger"));
    EXPECT_EQ(RoleNameOfRussian(QStringLiteral("Старший  менеджер ")), QStringLiteral("Star"));  // ш has none
    EXPECT_EQ(RoleNameOfRussian(QStringLiteral("Отдел продаж 2")), QStringLiteral("Otdel_prodag_2"));
    for (const char* bad : {"Отдел (продажи)", "Склад.Главный", "Ёлка"}) {
        try {
            RoleNameOfRussian(QString::fromUtf8(bad));
            ADD_FAILURE() << bad;
        } catch (const EAdminNameError& e) {
            const QString c = QString::fromUtf8(bad).contains(u'(') ? QStringLiteral("«(»")
                              : QString::fromUtf8(bad).contains(u'.') ? QStringLiteral("«.»")
                                                                      : QStringLiteral("«Ё»");
            EXPECT_TRUE(e.Message().contains(c)) << e.what();
        }
    }
    EXPECT_EQ(RoleNameOfRussian(QStringLiteral("Шкаф")), QStringLiteral("Skaf"));
    EXPECT_THROW(RoleNameOfRussian(QStringLiteral("Ыва")), EAdminNameError);  // nothing before the cut
}

TEST(AdminStatements, ThePasswordIsAnEscapedLiteralNeverCut) {
    EXPECT_EQ(AlterUserPasswordSql(QStringLiteral("clerk"), QStringLiteral("it's a long password")),
              R"(ALTER USER "CLERK" PASSWORD 'it''s a long password')");
    EXPECT_EQ(SqlLiteral(QStringLiteral("'; DROP USER ADMIN; --")), R"('''; DROP USER ADMIN; --')");
}

}  // namespace
