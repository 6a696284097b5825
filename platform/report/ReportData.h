#pragma once
// The data sources a report's bands run over. A band asks its source for the first row, then
// the next, until the source says it is at its end; placeholders [Source.FIELD] read the
// field at the current row. Variables the report asks for through its value callback may read
// the same current row (a user source's row index, a dataset's cursor).
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class DataSet;

class ReportDataSource {
public:
    explicit ReportDataSource(QString name) : name_(std::move(name)) {}
    virtual ~ReportDataSource() = default;
    ReportDataSource(const ReportDataSource&) = delete;
    ReportDataSource& operator=(const ReportDataSource&) = delete;

    const QString& Name() const { return name_; }

    // Called once before a report is built and once after it (also when building failed).
    virtual void Begin() {}
    virtual void End() {}
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof() const = 0;
    // The field's value at the current row (names compared ignoring case); null for a field
    // the source does not have.
    virtual QVariant Value(const QString& field) const = 0;
    // The fields the designer offers to insert.
    virtual QStringList FieldNames() const = 0;

private:
    QString name_;
};

// A source whose cursor is the caller's: three callbacks move it and say where it is, a fourth
// gives field values (none given: the source has no fields, its rows are read through
// variables).
class UserDataSource : public ReportDataSource {
public:
    using ReportDataSource::ReportDataSource;

    std::function<void()> OnFirst;
    std::function<void()> OnNext;
    std::function<bool()> OnCheckEOF;  // true at the end; none given: no rows
    std::function<QVariant(const QString& field)> OnGetField;
    QStringList Fields;

    void First() override;
    void Next() override;
    bool Eof() const override;
    QVariant Value(const QString& field) const override;
    QStringList FieldNames() const override { return Fields; }
};

// A source over a dataset (the rows of a query): the band walks the dataset's own cursor, so
// the caller's variables may read its current row. The cursor goes back to where it was when
// the report is built, and the dataset's views are not told of the walk.
class DataSetSource : public ReportDataSource {
public:
    DataSetSource(QString name, DataSet& dataSet) : ReportDataSource(std::move(name)), dataSet_(dataSet) {}

    void Begin() override;
    void End() override;
    void First() override;
    void Next() override;
    bool Eof() const override;
    QVariant Value(const QString& field) const override;
    QStringList FieldNames() const override;
    DataSet& Data() const { return dataSet_; }

private:
    DataSet& dataSet_;
    int savedRow_ = -1;
    bool began_ = false;
};
