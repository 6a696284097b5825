#include "app/ScriptEdit.h"

#include "app/FocusHooks.h"
#include "app/dmApp.h"
#include "platform/data/FieldBinder.h"

#include <QFontDatabase>

TScriptEdit::TScriptEdit(DataSet& dataSet, const QString& fieldName, QWidget* parent)
    : QPlainTextEdit(parent), binder_(new FieldBinder(dataSet, this)) {
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    if (TdmApps* apps = dmApps()) apps->MakeHighlighter(document(), SourceLanguage::Pascal);
    binder_->bind(this, fieldName);
    OnFocusOut(this, [this] {
        if (OnExit) OnExit();
    });
}

TScriptEdit::~TScriptEdit() { delete binder_; }

void TScriptEdit::Refresh() { binder_->refresh(); }

void PostIfEditing(DataSet& dataSet) {
    if (dataSet.State() == DataSetState::Edit || dataSet.State() == DataSetState::Insert) dataSet.Post();
}
