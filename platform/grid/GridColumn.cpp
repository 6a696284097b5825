/*
 * Holds the settings of one grid column and tells the grid when they change. Setters here store
 * the value and call changed(), except that footers and filter text have notifications of their
 * own. Title and alignment fall back to the dataset's field, which is looked up by name at each
 * call and not kept, so it may appear or go after the column is made.
 */
#include "platform/grid/GridColumn.h"

#include "platform/data/DataSet.h"
#include "platform/grid/DBGridEh.h"

GridColumn::GridColumn(DBGridEh& grid, QString fieldName)
    : grid_(grid), fieldName_(std::move(fieldName)) {}

int GridColumn::Index() const { return grid_.columnIndexOf(this); }

void GridColumn::changed() { grid_.columnChanged(*this); }

void GridColumn::SetFieldName(const QString& name) {
    fieldName_ = name;
    changed();
}

Field* GridColumn::GetField() const {
    DataSet* ds = grid_.GetDataSet();
    return ds ? ds->FindField(fieldName_.trimmed()) : nullptr;
}

QString GridColumn::TitleCaption() const {
    if (!caption_.isEmpty()) return caption_;
    if (Field* f = GetField()) return f->DisplayLabel();
    return fieldName_;
}

void GridColumn::SetTitleCaption(const QString& caption) {
    caption_ = caption;
    changed();
}

void GridColumn::SetLookup(Lookup lookup) {
    lookup_ = std::move(lookup);
    changed();
}

void GridColumn::SetWidth(int width) {
    // A negative width is stored as 0, and widthSet_ marks even that as a given width.
    width_ = qMax(0, width);
    widthSet_ = true;
    changed();
}

void GridColumn::SetVisible(bool on) {
    visible_ = on;
    changed();
}

void GridColumn::SetAutoFitColWidth(bool on) {
    autoFit_ = on;
    changed();
}

Qt::Alignment GridColumn::Alignment() const {
    if (alignmentSet_) return alignment_;
    Field* f = GetField();
    // Without a field the column counts as text and aligns left.
    switch (f ? f->DataType() : FieldType::String) {
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Float:
    case FieldType::Fixed: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

void GridColumn::SetAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    alignmentSet_ = true;
    changed();
}

void GridColumn::SetColor(const QColor& color) {
    color_ = color;
    changed();
}

void GridColumn::SetCheckboxes(bool on, const QString& checked, const QString& unchecked) {
    checkboxes_ = on;
    checked_ = checked;
    unchecked_ = unchecked;
    changed();
}

GridFooter GridColumn::Footer(int row) const {
    return row >= 0 && row < int(footers_.size()) ? footers_[size_t(row)] : GridFooter();
}

void GridColumn::SetFooter(const GridFooter& footer, int row) {
    if (row < 0) return;
    // Rows skipped over get default footers: setting row 2 on a column without footers makes rows
    // 0 and 1 as well.
    if (row >= int(footers_.size())) footers_.resize(size_t(row) + 1);
    footers_[size_t(row)] = footer;
    grid_.footersChanged();
}

void GridColumn::SetFilterText(const QString& text) {
    // The grid hears only of a real change, so putting the same text back sets off nothing.
    if (text == filterText_) return;
    filterText_ = text;
    grid_.filterTextChanged(*this);
}
