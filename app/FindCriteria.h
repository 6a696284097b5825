#pragma once
// The criteria dialogs of the order and sketch searches: pages of edits, one row per
// criterion, each bound to the column it searches. Numbers and amounts show blank at -1 (not
// set), dates blank at the zero date; Criteria() hands the filled-in values to the condition
// builder (SearchWhere.h). Edits are found by their names, as the search windows name them:
//
//   TfmFindGZak dialog;
//   dialog.SetValue("edFIO", "%Иван%");
//   SearchWhere w = BuildSearchWhere(dialog.Criteria());
#include "app/SearchWhere.h"

#include <QDialog>
#include <vector>

class QTabWidget;

struct FindField {
    const char* page;     // the page's caption; null: no pages
    const char* label;
    const char* fromEdit;  // the edit of the value, or of the lower bound
    const char* toEdit;    // the edit of the upper bound; null for a single value
    const char* column;
    SearchKind kind;
};

class TfmFindCriteria : public QDialog {
    Q_OBJECT
public:
    TfmFindCriteria(const QString& caption, const std::vector<FindField>& fields, QWidget* parent = nullptr);

    // The criteria in the order of the fields, one per field, set or not.
    std::vector<SearchCriterion> Criteria() const;
    // Types a value into the named edit: an int, a double, a date (null: blank) or a text.
    void SetValue(const char* edit, const QVariant& value);
    // Every edit back to blank.
    void Clear();

private:
    QWidget* makeEdit(const char* name, SearchKind kind);
    QVariant valueOf(const char* name, SearchKind kind) const;

    std::vector<FindField> fields_;
};

// "Сложный поиск заказа".
class TfmFindGZak : public TfmFindCriteria {
    Q_OBJECT
public:
    explicit TfmFindGZak(QWidget* parent = nullptr);
};

// "Сложный поиск эскиза".
class TfmFindEskiz : public TfmFindCriteria {
    Q_OBJECT
public:
    explicit TfmFindEskiz(QWidget* parent = nullptr);
};
