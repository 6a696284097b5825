#pragma once
// "Названия таблиц" and "Названия процедур": the register of the main database's tables and
// procedures (NAMETABLES of the users database) with their Russian names, in the tree of
// groups of the project, which the roles window grants on. The synchronisation adds what the
// server's catalogue has and the register lacks, and offers for deletion, once each, what the
// catalogue no longer has. The main connection comes from the administration entry point.
#include "app/AdminServer.h"
#include "app/TreeBrows.h"

class QLabel;
class QPushButton;

// What tells the twin windows apart.
struct TRegisterKind {
    QChar type;              // TYPETABLE: 'T' or 'P'
    QString counterText;     // the counter label's text before the number
    QString questionCaption; // of the question on a vanished object
    QString questionText;    // "%1" the object's name
    bool ignoreCase;         // how catalogue names are matched when added
};

class TfmRusNameRegister : public TfmTreeBrows {
    Q_OBJECT
public:
    TfmRusNameRegister(QWidget* owner, TRegisterKind kind, const QString& listName);

    QLabel* lbCount;
    QPushButton* btnSync;

    // The main database, whose catalogue the register follows.
    void SetSQLConnection(SqlConnection* connection);
    // The synchronisation: the tree hidden (every group shown), the catalogue's names the
    // register lacks appended and posted, each register row the catalogue lacks offered for
    // deletion; then the first row.
    void Synchronize();

    void OpenData() override;

private:
    void updateCounter();

    TRegisterKind kind_;
    SqlConnection* main_ = nullptr;
};

class TfmRusNameTables : public TfmRusNameRegister {
    Q_OBJECT
public:
    explicit TfmRusNameTables(QWidget* owner = nullptr);
    TSQLClientDataSet& iqTables = itList;
};

class TfmRusNameProc : public TfmRusNameRegister {
    Q_OBJECT
public:
    explicit TfmRusNameProc(QWidget* owner = nullptr);
    TSQLClientDataSet& iqProc = itList;
};

// The refusal of a synchronisation before the register is open.
extern const QString kRegisterNotOpenMessage;
// The tree and list of the register and of the roles window: their spec for one kind, kept
// to the project.
TreeBrowsSpec RegisterSpec(QChar type, int project);
