#pragma once
// A column of the data grid: the field it shows, its title with the sort marker, width,
// visibility, footers and the expression typed into the filter row. Changes through the
// setters are shown by the grid at once.
#include "platform/grid/GridTypes.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class DBGridEh;
class Field;

class GridColumn {
public:
    GridColumn(DBGridEh& grid, QString fieldName);

    DBGridEh& Grid() const { return grid_; }
    int Index() const;

    const QString& FieldName() const { return fieldName_; }
    void SetFieldName(const QString& name);
    // The dataset's field of that name; nullptr when there is none.
    Field* GetField() const;

    // The title text: the caption set, else the field's display label, else the field name.
    // "|" in a title breaks it into lines.
    QString TitleCaption() const;
    const QString& OwnTitleCaption() const { return caption_; }
    void SetTitleCaption(const QString& caption);
    // Sort marker and position in a sort by several columns (1 for the first, 0 when none);
    // set through DBGridEh::SetSortMarker.
    TSortMarkerEh SortMarker() const { return sortMarker_; }
    int SortIndex() const { return sortIndex_; }
    // The title's hint; empty: the title itself.
    const QString& TitleHint() const { return titleHint_; }
    void SetTitleHint(const QString& hint) { titleHint_ = hint; }
    // A title button sorts when clicked and takes part in the filter row.
    bool TitleButton() const { return titleButton_; }
    void SetTitleButton(bool on) { titleButton_ = on; }

    int Width() const { return width_; }
    // A width given here (by the window, the user or a saved layout) is kept as it is; one the
    // grid makes from the field never leaves the title cut.
    void SetWidth(int width);
    bool Visible() const { return visible_; }
    void SetVisible(bool on);
    // Takes part in fitting the columns to the grid's width.
    bool AutoFitColWidth() const { return autoFit_; }
    void SetAutoFitColWidth(bool on);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on) { readOnly_ = on; }
    Qt::Alignment Alignment() const;
    void SetAlignment(Qt::Alignment alignment);
    // Background of the cells; invalid: the grid's.
    QColor Color() const { return color_; }
    void SetColor(const QColor& color);
    // Shown as a check box: the field's value equals `checked` (Boolean fields: true).
    bool Checkboxes() const { return checkboxes_; }
    void SetCheckboxes(bool on, const QString& checked = QStringLiteral("Y"),
                       const QString& unchecked = QStringLiteral("N"));
    const QString& CheckedValue() const { return checked_; }
    const QString& UncheckedValue() const { return unchecked_; }

    // A lookup column shows a name for a key of its row (its own field: a calculated name,
    // say); editing it offers the names of `items` and writes the chosen key, or null for the
    // empty choice, into `keyField`.
    struct Lookup {
        QString keyField;
        std::function<std::vector<std::pair<QVariant, QString>>()> items;  // key and name
    };
    const std::optional<Lookup>& GetLookup() const { return lookup_; }
    void SetLookup(Lookup lookup);
    // A column with an edit button: its cell editor shows the value read-only beside a "…"
    // button that runs the handler (after the editor closed).
    std::function<void()> OnEditButtonClick;
    bool HasEditButton() const { return bool(OnEditButtonClick); }
    // The button's hint; empty: the title.
    QString EditButtonHint;

    // Footer of a footer row (0 the first).
    GridFooter Footer(int row = 0) const;
    void SetFooter(const GridFooter& footer, int row = 0);

    // The expression typed into the filter row (see GridFilter.h).
    const QString& FilterText() const { return filterText_; }
    void SetFilterText(const QString& text);

    // Free for the owner: the layout keeper marks a title renamed by the user with 1.
    int Tag = 0;

private:
    friend class DBGridEh;
    void changed();

    DBGridEh& grid_;
    QString fieldName_;
    QString caption_;
    QString titleHint_;
    TSortMarkerEh sortMarker_ = smNoneEh;
    int sortIndex_ = 0;
    bool titleButton_ = true;
    int width_ = 64;
    bool widthSet_ = false;   // given by the window or the user, not made from the field
    bool fieldWidth_ = false;  // made from the field (a column may come before its field)
    bool visible_ = true;
    bool autoFit_ = true;
    bool readOnly_ = false;
    Qt::Alignment alignment_;
    bool alignmentSet_ = false;
    QColor color_;
    bool checkboxes_ = false;
    QString checked_, unchecked_;
    std::vector<GridFooter> footers_;
    QString filterText_;
    std::optional<Lookup> lookup_;
};
