#pragma once
// Binds edit widgets to fields of a dataset: a widget shows its field's value in the current
// record and follows scrolling; a change typed by the user puts the dataset into edit and
// sets the field. Line edits, plain-text edits, check boxes ("Y"/"N" or 1/0 fields) and groups
// of radio buttons (one stored text per button).
#include "platform/data/DataSet.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

class FieldBinder : public QObject {
    Q_OBJECT
public:
    explicit FieldBinder(DataSet& dataSet, QObject* parent = nullptr);
    ~FieldBinder() override;

    void bind(QLineEdit* edit, const QString& fieldName);
    void bind(QPlainTextEdit* edit, const QString& fieldName);
    // Checked is "Y" for text fields and 1 for numbers.
    void bind(QCheckBox* box, const QString& fieldName);
    // The button with id i stores values[i]; a value of none of them checks no button.
    void bind(QButtonGroup* group, const QString& fieldName, const QStringList& values);

    // Shows the current record's values in every bound widget.
    void refresh();

    // The dataset a widget is bound to by a live binder (a button of a bound group counts);
    // null for none.
    static DataSet* BoundDataSet(const QObject* widget);

private:
    struct Binding {
        QPointer<QObject> widget;
        QString fieldName;
        QStringList values;  // of a group of radio buttons
    };
    void show(const Binding& b);
    void write(const QString& fieldName, const QVariant& value);

    DataSet& dataSet_;
    int token_;
    std::vector<Binding> bindings_;
    bool showing_ = false;  // widgets are being filled: their change signals are ours
};
