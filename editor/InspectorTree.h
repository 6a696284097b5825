#pragma once
// The rows of the object inspector without a window: a tree of categories whose rows are bound
// to published properties of model objects through the meta-object, so that a value accepted
// in a row is written into the model at once. The kind of a row follows the property's type:
// fixed-point numbers, yes/no values, enumerations, and the catalogue references (element
// type, size record, colour), which are chosen in a picker.
//
//   TInspectorTree tree;
//   TInspectorRow& pos = tree.AddCategory(tree.Root(), "Положение", false);
//   tree.AddRow(pos, "Слева", element->Coord(), "X");
//   tree.SetText(row, "12,5");          // false when the text is no number
//   tree.Pick(typeRow, pickers);        // the picker; the dependent size and colour re-checked
//
// A snapshot taken when the window opens holds every value its rows can change; Restore
// writes them back, so that "Отмена" leaves the objects as they were.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class TColor_Type;
class TElem_Type;
class TRazm_Type;

enum class TInspectorKind { Category, Number, Boolean, Enum, Integer, Text, TypeRef, SizeRef, ColorRef };

struct TInspectorRow {
    QString Caption;
    TInspectorKind Kind = TInspectorKind::Category;
    bool Expanded = false;  // categories
    bool CheckBox = false;  // a yes/no row shown as a check box
    // The property the row shows, of the object it is bound to. A reference row's value is
    // the referring object the property holds.
    QPointer<QObject> Object;
    QByteArray Property;
    // Type rows: the action whose types are offered; its dependent size and colour.
    int ActID = 0;
    QPointer<TRazm_Type> RazmDep;
    QPointer<TColor_Type> ColorDep;
    // Size rows: the type whose sizes are offered. Colour rows: the size whose colours.
    QPointer<TElem_Type> TypeElem;
    QPointer<TRazm_Type> RazmID;

    TInspectorRow* Parent = nullptr;
    std::vector<std::unique_ptr<TInspectorRow>> Children;

    // The object a reference row refers to (null for other rows).
    QObject* Reference() const;
};

// The three choosers of a reference, modal; their result is mrOk or mrCancel.
class TInspectorPickers {
public:
    virtual ~TInspectorPickers() = default;
    virtual int SelType(int actId, TElem_Type& target) = 0;
    virtual int SelRazm(int typeElemId, TRazm_Type& target) = 0;
    virtual int SelColor(int razmRecId, TColor_Type& target) = 0;
};

class TInspectorTree : public QObject {
    Q_OBJECT
public:
    TInspectorTree();
    ~TInspectorTree() override;

    TInspectorRow& Root() { return root_; }
    const TInspectorRow& Root() const { return root_; }
    TInspectorRow& AddCategory(TInspectorRow& parent, const QString& caption, bool expanded);
    // A row bound to the property of the object; its kind follows the property's type.
    TInspectorRow& AddRow(TInspectorRow& parent, const QString& caption, QObject* object, const char* property);
    void Clear();

    // The update bracket: no Changed while rows are added.
    void BeginUpdate() { ++updating_; }
    void EndUpdate();
    bool Updating() const { return updating_ > 0; }
    // Every yes/no row below the root shows as a check box.
    void CheckBoxes();

    // The text a row shows.
    static QString Text(const TInspectorRow& row);
    // A value typed into a number, whole-number or text row; false (nothing written) when the
    // text is not one.
    bool SetText(TInspectorRow& row, const QString& text);
    bool SetChecked(TInspectorRow& row, bool checked);
    static bool Checked(const TInspectorRow& row);
    // Enumeration rows: the value names, and the choice of one.
    static QStringList EnumNames(const TInspectorRow& row);
    bool SetEnum(TInspectorRow& row, const QString& name);
    // The picker of a reference row; on OK the dependent size is checked against the new
    // type and the dependent colour against the size. True on OK.
    bool Pick(TInspectorRow& row, TInspectorPickers& pickers);

    // Captions of the rows, indented by depth, categories marked "+" when expanded and "-"
    // when not: what a user sees of the tree.
    QStringList Outline() const;
    // The first row of that caption path ("Тип элемента/Размер"); null when none.
    TInspectorRow* Find(const QString& path);

    // Every value the rows can change, and the dependents of their pickers.
    class Snapshot {
    public:
        void Restore() const;

    private:
        friend class TInspectorTree;
        struct Value {
            QPointer<QObject> object;
            QByteArray property;
            QVariant value;
        };
        std::vector<Value> values_;
    };
    Snapshot TakeSnapshot() const;

signals:
    // The rows or a value changed: views show them again.
    void Changed();
    void ValueChanged(TInspectorRow* row);

private:
    void changed();
    TInspectorRow root_;
    int updating_ = 0;
};
