/*
 * Turns the names in one TreeNames into the SQL texts that read, count, insert, rename, move, lock
 * and delete tree nodes. Each builder first passes the names it uses through CheckTreeName, which
 * throws before any text is put together, and then fills a template. The caller binds the named
 * parameters afterwards; their spelling in the templates is therefore part of the contract.
 */
#include "lib/tree/TreeStatements.h"

#include "platform/data/DbError.h"

namespace {
constexpr int kMaxIdentifierBytes = 31;  // the server's limit for names

// Fixed ranges instead of QChar::isLetter(), which would also accept Cyrillic and other non-Latin
// letters.
bool isLatinLetter(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool isIdentifierChar(QChar c) {
    return isLatinLetter(c) || (c >= u'0' && c <= u'9') || c == u'_' || c == u'$';
}

// Checks each (name, property) pair.
void check(std::initializer_list<std::pair<const QString&, const char*>> names) {
    // Stops at the first bad name. The pairs hold references, so the names must outlive the call,
    // as the fields of a TreeNames do.
    for (const auto& [name, property] : names) CheckTreeName(name, property);
}
}  // namespace

QString ExtraValueParam(int k) { return QStringLiteral("EXTRA%1").arg(k); }

bool IsPlainSqlIdentifier(const QString& name) {
    // The empty test has to come before name[0]. size() counts UTF-16 units, which equals bytes
    // for every name that passes, since those are pure ASCII. "A$1" passes; "1A", "A B" and a name
    // of 32 characters fail.
    if (name.isEmpty() || name.size() > kMaxIdentifierBytes || !isLatinLetter(name[0])) return false;
    for (QChar c : name)
        if (!isIdentifierChar(c)) return false;
    return true;
}

void CheckTreeName(const QString& name, const char* property) {
    if (!IsPlainSqlIdentifier(name))
        throw DbError(DbError::Kind::Other, 0,
                      QStringLiteral("Недопустимое имя в свойстве %1: \"%2\"")
                          .arg(QString::fromLatin1(property), name),
                      QStringLiteral("TDBTreeAvtomat"));
}

QString LevelStatement(const TreeNames& n) {
    check({{n.TableName, "TableName"}, {n.ParentIDName, "ParentIDName"}, {n.Name_Name, "Name_Name"}});
    // One arg() call fills all four places in a single pass, so a "%1" inside WhereSQL stays as
    // written. Chained calls would replace it.
    return QStringLiteral("select * from %1 where (%2=:Parent)%3 order by %4")
        .arg(n.TableName, n.ParentIDName, n.WhereSQL, n.Name_Name);
}

QString ChildCountStatement(const TreeNames& n) {
    check({{n.TableName, "TableName"}, {n.ParentIDName, "ParentIDName"}});
    return QStringLiteral("SELECT COUNT(*) CNT FROM %1 WHERE %2=:ID").arg(n.TableName, n.ParentIDName);
}

QString MaxKeyStatement(const TreeNames& n) {
    check({{n.TableName, "TableName"}, {n.IDName, "IDName"}});
    // On an empty table MAX yields one row holding NULL, not zero rows.
    return QStringLiteral("SELECT MAX(%1) FROM %2").arg(n.IDName, n.TableName);
}

// Extra names A and B add ",A,B" to the columns and ",:EXTRA0,:EXTRA1" to the values, so the
// caller binds by position through ExtraValueParam.
QString InsertStatement(const TreeNames& n, const QStringList& extraNames) {
    check({{n.TableName, "TableName"}, {n.IDName, "IDName"}, {n.Name_Name, "Name_Name"},
           {n.ParentIDName, "ParentIDName"}, {n.CCountName, "CCountName"}});
    QString columns = QStringLiteral("%1,%2,%3,%4").arg(n.IDName, n.Name_Name, n.ParentIDName, n.CCountName);
    // The node name is written as a quoted literal, so kNewNodeName must not contain a single
    // quote. A new node starts with a child count of 0.
    QString values = QStringLiteral(":ID,'%1',:Parent,0").arg(kNewNodeName);
    for (int k = 0; k < extraNames.size(); ++k) {
        CheckTreeName(extraNames[k], "BeforeInsertTree");
        columns += u',' + extraNames[k];
        values += QStringLiteral(",:") + ExtraValueParam(k);
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(n.TableName, columns, values);
}

QString RenameStatement(const TreeNames& n) {
    check({{n.TableName, "TableName"}, {n.Name_Name, "Name_Name"}, {n.IDName, "IDName"}});
    return QStringLiteral("UPDATE %1 SET %2=:NAME WHERE (%3=:ID)").arg(n.TableName, n.Name_Name, n.IDName);
}

QString MoveStatement(const TreeNames& n) {
    check({{n.TableName, "TableName"}, {n.IDName, "IDName"}, {n.ParentIDName, "ParentIDName"}});
    // The condition compares the key as it was before the update: :ID is the old key and :NewID
    // the new one. To change just the parent, bind the same key to both.
    return QStringLiteral("UPDATE %1 SET %2=:NewID,%3=:NewParent WHERE (%2=:ID)")
        .arg(n.TableName, n.IDName, n.ParentIDName);
}

QString LockStatement(const TreeNames& n) {
    check({{n.TableName, "TableName"}, {n.IDName, "IDName"}, {n.ParentIDName, "ParentIDName"}});
    // Here %2 is the parent column and %3 the key, the reverse of MoveStatement. The column is
    // assigned its own value, so the node's data stays the same.
    return QStringLiteral("UPDATE %1 SET %2=%2 WHERE (%3=:ID)").arg(n.TableName, n.ParentIDName, n.IDName);
}

QString DeleteStatement(const TreeNames& n) {
    check({{n.TableName, "TableName"}, {n.IDName, "IDName"}});
    return QStringLiteral("DELETE FROM %1 WHERE (%2=:ID)").arg(n.TableName, n.IDName);
}

QString PathStatement(const TreeNames& n) {
    CheckTreeName(n.Parent_ProcName, "Parent_ProcName");
    return QStringLiteral("select * from %1(:ID)").arg(n.Parent_ProcName);
}

QString BranchStatement(const TreeNames& n) {
    CheckTreeName(n.GetChild_ProcName, "GetChild_ProcName");
    // The columns are spelled out, so the procedure must return these three names.
    return QStringLiteral("SELECT DID, OID, NAME FROM %1(:ID)").arg(n.GetChild_ProcName);
}
