#pragma once
// The base of the catalogue books (and the small books of main) that are one plain list of
// one table: the browse window's
// grid over the rows, every post and delete applied at once (and the reference data
// refreshed), a new row's key the table's maximum plus one, and at close a new row without
// its name dropped and any other pending edit posted. Books with a script page put the grid
// on the first page of a page control:
//
//   TfmSyst::TfmSyst(QWidget* owner) : TfmCatalogueList(owner, kSyst) {
//       AddPages(QStringLiteral("Системы"));
//       ...
//   }
#include "app/CatalogueBook.h"
#include "app/ChildEhBrows.h"
#include "platform/data/TSQLClientDataSet.h"

#include <optional>

class QTabWidget;
class TScriptEdit;

// One table of the catalogue as a book shows it.
struct CatalogueListSpec {
    QString dataSetName;
    QString table;
    QString keyField;
    QString nameField;  // a new row without it is dropped at close
    QStringList fields;  // written besides the key
    bool newId = true;   // the key is the maximum plus one; else the user types it
    std::optional<MainCopy> mainCopy = std::nullopt;
    bool mainDatabase = false;  // a table of the main database rather than the catalogue's
    // A table of another database (the report metadata): its connection; the reference
    // data is then neither made nor refreshed.
    SqlConnection* connection = nullptr;
};

class TfmCatalogueList : public TfmChildEhBrows {
    Q_OBJECT
public:
    TfmCatalogueList(QWidget* owner, CatalogueListSpec spec);
    ~TfmCatalogueList() override;

    TSQLClientDataSet itList;
    QTabWidget* pcPages = nullptr;  // after AddPages

    // Ends a pending edit: a new row without its name is dropped, any other posted. False
    // when the database refused it (the edit stays for the user to correct).
    bool PostPending();

    void OpenData() override;

protected:
    // Moves the grid onto the first page (captioned) of a new page control.
    QTabWidget* AddPages(const QString& firstPage);
    // A page holding a script editor bound to the field, which posts the row when left and
    // whose text the row takes when posted; the row's name in bold above it.
    TScriptEdit* AddScriptPage(const QString& caption, const QString& editorName, const QString& field);

    void closeEvent(QCloseEvent* event) override;

    const CatalogueListSpec spec_;
};
