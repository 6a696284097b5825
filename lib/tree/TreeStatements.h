#pragma once
// The statements of a tree over a self-referencing table, built from the names the tree is
// configured with. Table, column and procedure names are written into the text, so each must
// be a plain identifier (checked before any statement is built); every value travels as a
// parameter.
#include <QString>
#include <QStringList>

// The configuration of one tree: its table and columns, its path and branch procedures and
// a further condition of the level query.
struct TreeNames {
    QString TableName;
    QString IDName;
    QString ParentIDName;
    QString Name_Name;
    QString CCountName;
    QString Parent_ProcName;    // the path of a node up to its root: DID, OID, NAME
    QString GetChild_ProcName;  // every descendant of a node: DID, OID, NAME
    // Appended to the level query right after the parent condition, with its own joiner
    // ("and ..."). It is the configuring window's own SQL text, never a user's input.
    QString WhereSQL;
};

// The name of the parameter of the k-th extra value of an insert (k from 0).
QString ExtraValueParam(int k);

// A plain SQL identifier: a Latin letter, then letters, digits, "_" or "$", at most 31 bytes
// (the server's limit).
bool IsPlainSqlIdentifier(const QString& name);
// Throws DbError (kind Other, where "TDBTreeAvtomat") naming the property when `name` is not
// a plain identifier.
void CheckTreeName(const QString& name, const char* property);

// Each builder checks the names it uses.
// select * from T where (PARENT=:Parent)<WhereSQL> order by NAME
QString LevelStatement(const TreeNames& names);
// SELECT COUNT(*) CNT FROM T WHERE PARENT=:ID
QString ChildCountStatement(const TreeNames& names);
// SELECT MAX(ID) FROM T
QString MaxKeyStatement(const TreeNames& names);
// INSERT INTO T (ID,NAME,PARENT,CCOUNT,<extra names>) VALUES (:ID,'Новый узел',:Parent,0,
// :EXTRA0,...): one bound parameter per extra column.
QString InsertStatement(const TreeNames& names, const QStringList& extraNames);
// UPDATE T SET NAME=:NAME WHERE (ID=:ID)
QString RenameStatement(const TreeNames& names);
// UPDATE T SET ID=:NewID,PARENT=:NewParent WHERE (ID=:ID)
QString MoveStatement(const TreeNames& names);
// UPDATE T SET PARENT=PARENT WHERE (ID=:ID): holds the row for the running transaction (a
// workstation that changes it meanwhile waits, then conflicts); no row when it is gone
QString LockStatement(const TreeNames& names);
// DELETE FROM T WHERE (ID=:ID)
QString DeleteStatement(const TreeNames& names);
// select * from PATHPROC(:ID)
QString PathStatement(const TreeNames& names);
// SELECT DID, OID, NAME FROM BRANCHPROC(:ID)
QString BranchStatement(const TreeNames& names);

// The name of a new node.
inline const QString kNewNodeName = QStringLiteral("Новый узел");
