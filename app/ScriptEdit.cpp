/*
 * Binds a plain-text editor to one field through a FieldBinder that the editor owns, and helps
 * place such editors on tab pages. The binder carries text between row and editor, while losing
 * the focus calls OnExit.
 */
#include "app/ScriptEdit.h"

#include "app/FocusHooks.h"
#include "app/dmApp.h"
#include "platform/data/FieldBinder.h"

#include <QFontDatabase>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

TScriptEdit::TScriptEdit(DataSet& dataSet, const QString& fieldName, QWidget* parent)
    : QPlainTextEdit(parent), binder_(new FieldBinder(dataSet, this)) {
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    if (TdmApps* apps = dmApps()) apps->MakeHighlighter(document(), SourceLanguage::Pascal);
    binder_->bind(this, fieldName);
    // OnExit is tested when the focus leaves, not here, so a window may assign it after
    // construction or leave it empty.
    OnFocusOut(this, [this] {
        if (OnExit) OnExit();
    });
}

TScriptEdit::~TScriptEdit() { delete binder_; }

void TScriptEdit::Refresh() { binder_->refresh(); }

void PostIfEditing(DataSet& dataSet) {
    if (dataSet.State() == DataSetState::Edit || dataSet.State() == DataSetState::Insert) dataSet.Post();
}

QWidget* AddScriptPage(QTabWidget& pages, const QString& caption, TScriptEdit* editor, std::function<QString()> name) {
    auto* page = new QWidget;
    auto* label = new QLabel;
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(editor);
    pages.addTab(page, caption);
    // The label is the connection's context, so the callback ends with it. Its first text comes
    // with the next page change.
    QObject::connect(&pages, &QTabWidget::currentChanged, label, [label, name = std::move(name)] { label->setText(name()); });
    return page;
}
