/*
 * Ties input widgets to dataset fields in both directions. bind() records the widget, connects its
 * signal to write() and shows the current value; each dataset notification then redraws the
 * bindings through refresh() and show(). The flag showing_ is shared by both directions and breaks
 * the loop in which a redraw would write, or a write would redraw. Live binders are also kept in a
 * list, so that BoundDataSet() can find the dataset behind a widget.
 */
#include "platform/data/FieldBinder.h"

#include "platform/base/Abort.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The binders alive, for BoundDataSet.
std::vector<const FieldBinder*>& LiveBinders() {
    static std::vector<const FieldBinder*> binders;
    return binders;
}

}  // namespace

FieldBinder::FieldBinder(DataSet& dataSet, QObject* parent) : QObject(parent), dataSet_(dataSet) {
    // The kind of change is ignored: any notification redraws all bindings, which also brings
    // their read-only state up to date.
    token_ = dataSet_.Subscribe([this](const DataSetChange&) { refresh(); });
    LiveBinders().push_back(this);
}

FieldBinder::~FieldBinder() {
    // Leaves the list first, so that BoundDataSet() cannot reach a binder being destroyed. The
    // dataset must still exist for the call after it.
    std::erase(LiveBinders(), this);
    dataSet_.Unsubscribe(token_);
}

DataSet* FieldBinder::BoundDataSet(const QObject* widget) {
    if (!widget) return nullptr;
    for (const FieldBinder* binder : LiveBinders())
        for (const Binding& b : binder->bindings_) {
            // A button group is bound as a whole, so a single radio button is found through its
            // group's members.
            const auto* group = qobject_cast<const QButtonGroup*>(b.widget.data());
            if (b.widget == widget || (group && group->buttons().contains(qobject_cast<QAbstractButton*>(const_cast<QObject*>(widget)))))
                return &binder->dataSet_;
        }
    return nullptr;
}

void FieldBinder::bind(QLineEdit* edit, const QString& fieldName) {
    bindings_.push_back({edit, fieldName});
    // textEdited reports only the user's typing, not setText(), so a redraw does not come back
    // through this signal.
    connect(edit, &QLineEdit::textEdited, this, [this, fieldName](const QString& text) { write(fieldName, text); });
    show(bindings_.back());
}

void FieldBinder::bind(QPlainTextEdit* edit, const QString& fieldName) {
    bindings_.push_back({edit, fieldName});
    // Unlike textEdited, textChanged also fires for setPlainText(); the showing_ test in write()
    // keeps a redraw from being stored as an edit.
    connect(edit, &QPlainTextEdit::textChanged, this,
            [this, edit, fieldName] { write(fieldName, edit->toPlainText()); });
    show(bindings_.back());
}

void FieldBinder::bind(QCheckBox* box, const QString& fieldName) {
    bindings_.push_back({box, fieldName});
    connect(box, &QCheckBox::toggled, this, [this, fieldName](bool on) {
        // The field is looked up at each click, so its type is the present one: text fields store
        // "Y" or "N", others 1 or 0.
        Field* f = dataSet_.FindField(fieldName);
        bool text = f && (f->DataType() == FieldType::String || f->DataType() == FieldType::Memo);
        write(fieldName, text ? QVariant(on ? QStringLiteral("Y") : QStringLiteral("N")) : QVariant(on ? 1 : 0));
    });
    show(bindings_.back());
}

void FieldBinder::bind(QButtonGroup* group, const QString& fieldName, const QStringList& values) {
    bindings_.push_back({group, fieldName, values});
    connect(group, &QButtonGroup::idClicked, this, [this, fieldName, values](int id) {
        // The button's id is its position in values: with {"A", "B"}, clicking id 1 stores "B".
        // Ids outside the list, including the negative ones Qt assigns by itself, store nothing.
        if (id >= 0 && id < values.size()) write(fieldName, values[id]);
    });
    show(bindings_.back());
}

void FieldBinder::refresh() {
    for (const Binding& b : bindings_) show(b);
}

void FieldBinder::show(const Binding& b) {
    if (!b.widget || showing_) return;
    // With a closed dataset or an unknown field name, the widget is shown empty and cannot be
    // edited.
    Field* f = dataSet_.Active() ? dataSet_.FindField(b.fieldName) : nullptr;
    showing_ = true;
    const QString text = f ? f->AsString() : QString();
    const bool readOnly = !f || f->ReadOnly() || !dataSet_.CanModify();
    if (auto* e = qobject_cast<QLineEdit*>(b.widget.data())) {
        // Setting equal text again would still move the cursor to the end, so it is set only when
        // it differs.
        if (e->text() != text) e->setText(text);
        e->setReadOnly(readOnly);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(b.widget.data())) {
        if (p->toPlainText() != text) p->setPlainText(text);
        p->setReadOnly(readOnly);
    } else if (auto* c = qobject_cast<QCheckBox*>(b.widget.data())) {
        c->setChecked(text == u"Y" || text == u"1");
        c->setEnabled(!readOnly);
    } else if (auto* g = qobject_cast<QButtonGroup*>(b.widget.data())) {
        // Null or a value not in the list gives -1, which matches no button and leaves the group
        // without a selection.
        const int id = text.isEmpty() ? -1 : int(b.values.indexOf(text));
        g->setExclusive(false);  // so that no button may be checked
        for (QAbstractButton* button : g->buttons()) {
            button->setChecked(g->id(button) == id);
            button->setEnabled(!readOnly);
        }
        g->setExclusive(true);
    }
    showing_ = false;
}

void FieldBinder::write(const QString& fieldName, const QVariant& value) {
    // Signals raised by show() itself end here, before the dataset is put into edit.
    if (showing_) return;
    // A refused value or a handler's abort ends here, at the event boundary.
    GuardEvent([&] {
        showing_ = true;  // the dataset's own notifications must not overwrite the typing
        // The destructor clears the flag even when Edit() or the conversion throws; otherwise the
        // binder would stop responding in both directions.
        struct Reset { bool& flag; ~Reset() { flag = false; } } reset{showing_};
        dataSet_.Edit();
        Field& f = dataSet_.FieldByName(fieldName);
        // Text goes through SetAsString(), so emptying the editor of a number field stores null
        // instead of raising an error.
        if (value.metaType().id() == QMetaType::QString)
            f.SetAsString(value.toString());
        else
            f.SetValue(value);
    });
}
