/*
 * Maps an object's class and an event name to the Qt signal that stands for that event.
 * FindFormEvent scans a fixed table and returns a pointer to the matching row; the caller then
 * uses that row's connect function, an instance of the Via template, to attach a callback to the
 * signal. Rows live in a static array, so the pointer needs no freeing.
 */
#include "script/forms/ScriptFormEvents.h"

#include "script/forms/ScriptInterpForm.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>

namespace {

// A connector of one signal: the handler takes none of the signal's arguments.
template <class C, auto Signal>
QMetaObject::Connection Via(QObject* sender, QObject* context, std::function<void()> fire) {
    // The cast is unchecked: sender must be a C, which holds when the row came from FindFormEvent
    // for that same object. The lambda takes no parameters, so Qt drops whatever the signal
    // carries, such as the text of textChanged.
    return QObject::connect(static_cast<C*>(sender), Signal, context, [fire = std::move(fire)] { fire(); });
}

// BindEvent passes this to NewEvent as the handler's type; it suits these rows because Fire calls
// the handler with the sender alone.
constexpr const char* kNotify = "TNotifyEvent";

// In order of precedence: the first entry whose class the object has and whose name matches.
const ScriptFormEvent kEvents[] = {
    {&TScriptInterpForm::staticMetaObject, "OnCreate", kNotify, Via<TScriptInterpForm, &TScriptInterpForm::Created>},
    {&TScriptInterpForm::staticMetaObject, "OnShow", kNotify, Via<TScriptInterpForm, &TScriptInterpForm::Shown>},
    {&TScriptInterpForm::staticMetaObject, "OnHide", kNotify, Via<TScriptInterpForm, &TScriptInterpForm::Hidden>},
    {&QAbstractButton::staticMetaObject, "OnClick", kNotify, Via<QAbstractButton, &QAbstractButton::clicked>},
    {&QLineEdit::staticMetaObject, "OnChange", kNotify, Via<QLineEdit, &QLineEdit::textChanged>},
    {&QPlainTextEdit::staticMetaObject, "OnChange", kNotify, Via<QPlainTextEdit, &QPlainTextEdit::textChanged>},
    {&QTextEdit::staticMetaObject, "OnChange", kNotify, Via<QTextEdit, &QTextEdit::textChanged>},
    {&QComboBox::staticMetaObject, "OnChange", kNotify, Via<QComboBox, &QComboBox::currentIndexChanged>},
    {&QSpinBox::staticMetaObject, "OnChange", kNotify, Via<QSpinBox, &QSpinBox::valueChanged>},
    {&QDoubleSpinBox::staticMetaObject, "OnChange", kNotify, Via<QDoubleSpinBox, &QDoubleSpinBox::valueChanged>},
    {&QDateTimeEdit::staticMetaObject, "OnChange", kNotify, Via<QDateTimeEdit, &QDateTimeEdit::dateTimeChanged>},
    {&QAbstractSlider::staticMetaObject, "OnChange", kNotify, Via<QAbstractSlider, &QAbstractSlider::valueChanged>},
    {&QTabWidget::staticMetaObject, "OnChange", kNotify, Via<QTabWidget, &QTabWidget::currentChanged>},
    {&QListWidget::staticMetaObject, "OnClick", kNotify, Via<QListWidget, &QListWidget::currentRowChanged>},
    {&QListWidget::staticMetaObject, "OnDblClick", kNotify, Via<QListWidget, &QListWidget::itemDoubleClicked>},
};

}  // namespace

const ScriptFormEvent* FindFormEvent(const QObject* object, QStringView name) {
    if (!object || !name.startsWith(u"On", Qt::CaseInsensitive)) return nullptr;
    const QMetaObject* meta = object->metaObject();
    // Derived classes match too: a QCheckBox asked for "onclick" stops at the QAbstractButton row.
    for (const ScriptFormEvent& e : kEvents)
        if (meta->inherits(e.cls) && name.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0) return &e;
    // LoadForm raises an error on null, while BindEventProperty returns false.
    return nullptr;
}
