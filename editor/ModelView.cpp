/*
 * Shows one editor's stored row and, on request, its model's current text in read-only boxes.
 * OpenFor reuses a visible view of the same editor or creates one, whose constructor builds the
 * controls, ties its closing to the editor and fills it through ShowView. The texts come from
 * text_, while editor_ supplies the row and goes null once the editor is gone.
 */
#include "editor/ModelView.h"

#include "editor/DrawDedar.h"
#include "lib/AppShell.h"
#include "lib/AppConsts.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

constexpr QSize kStartSize(640, 520);
const QColor kReadOnlyColor(0xC0, 0xC0, 0xC0);  // silver

QPlainTextEdit* TextBox(QWidget* parent, const char* name) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    return box;
}

}  // namespace

// The access level is read once, at construction, so an open view keeps the cost visibility it
// started with.
TfmModelView::TfmModelView(QWidget* owner, TfmDrawDedar& editor)
    : TMDIChild(owner), editor_(&editor), text_(&editor.Model(), User_Sets().security.accessLevel) {
    setObjectName(QStringLiteral("fmModelView"));
    setWindowTitle(QStringLiteral("Просмотр текста модели"));
    resize(kStartSize);
    edCompression = new QLineEdit(this);
    edCompression->setReadOnly(true);
    QPalette silver = edCompression->palette();
    silver.setColor(QPalette::Base, kReadOnlyColor);
    edCompression->setPalette(silver);
    meModel = TextBox(this, "meModel");
    cbDecodeText = new QCheckBox(QStringLiteral("Показать раскодированный текст"), this);
    cbDecodeText->setObjectName(QStringLiteral("cbDecodeText"));
    dmeViewText = TextBox(this, "dmeViewText");
    dmeViewText->hide();
    connect(cbDecodeText, &QCheckBox::clicked, this, [this] { cbDecodeTextClick(); });

    auto* top = new QFormLayout;
    top->addRow(QStringLiteral("Архивация"), edCompression);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(meModel, 1);
    layout->addWidget(cbDecodeText);
    layout->addWidget(dmeViewText, 1);
    // Closes with its editor: it never outlives the model it shows.
    auto close = [this] { SubWindow() ? SubWindow()->close() : QWidget::close(); };
    connect(&editor, &TMDIChildBase::Closed, this, close);
    // Covers an editor deleted without having reported Closed.
    connect(&editor, &QObject::destroyed, this, close);
    ShowView();
}

// A view placed in the MDI area is a child of its subwindow and no longer of the editor, so both
// places are searched. A view found twice does no harm, as the first match is returned. Hidden
// views are passed over, so a closed one is not handed out again.
TfmModelView* TfmModelView::FindFor(const TfmDrawDedar& editor) {
    QList<TfmModelView*> views = editor.findChildren<TfmModelView*>();
    if (QMdiArea* area = MainMdiArea())
        for (QMdiSubWindow* sub : area->subWindowList())
            if (auto* view = qobject_cast<TfmModelView*>(sub->widget())) views << view;
    for (TfmModelView* view : views)
        if (view->Editor() == &editor && !view->isHidden()) return view;
    return nullptr;
}

TfmModelView* TfmModelView::OpenFor(TfmDrawDedar& editor) {
    if (TfmModelView* open = FindFor(editor)) return open;
    auto* view = TMDIChildBase::Create<TfmModelView>(&editor, editor);
    view->show();
    return view;
}

// Without an editor or a row the stored fields are emptied, so no text of an earlier row stays on
// show.
void TfmModelView::ShowView() {
    TfmDrawDedar* editor = editor_.data();
    const bool row = editor && editor->Row().HasRow();
    const QString compression = row ? editor->Row().itZakaz.FieldByName(QStringLiteral("COMPRESSION")).AsString() : QString();
    edCompression->setText(compression);
    meModel->setPlainText(row ? text_.StoredText(compression, editor->Row().StoredData()) : QString());
    // Refreshes the decoded text as well, since it would otherwise still show the model as it was
    // at the last click.
    cbDecodeTextClick();
}

// The model's text is produced only while the box is ticked; unticking also drops the text held by
// the hidden box.
void TfmModelView::cbDecodeTextClick() {
    const bool decode = cbDecodeText->isChecked();
    dmeViewText->setPlainText(decode ? text_.DecodedText() : QString());
    dmeViewText->setVisible(decode);
}
