#pragma once
// "Просмотр текста модели": the stored sketch row of one editor (its COMPRESSION mark and
// MODELSHKAF as text) and, with "Показать раскодированный текст", the model's XML text now.
// One view per editor: it reads only that editor's model and closes with it.
//
//   TfmModelView::OpenFor(editor);   // the editor's open view, or a new one
#include "editor/ModelViewText.h"
#include "lib/window/MDIChild.h"

#include <QPointer>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class TfmDrawDedar;

class TfmModelView : public TMDIChild {
    Q_OBJECT
public:
    static constexpr bool kManiWin = true;

    TfmModelView(QWidget* owner, TfmDrawDedar& editor);

    // The editor's view when one is open (null otherwise), and opening one.
    static TfmModelView* FindFor(const TfmDrawDedar& editor);
    static TfmModelView* OpenFor(TfmDrawDedar& editor);

    TfmDrawDedar* Editor() const { return editor_.data(); }

    QLineEdit* edCompression;  // "Архивация"
    QPlainTextEdit* meModel;   // MODELSHKAF as text
    QCheckBox* cbDecodeText;   // "Показать раскодированный текст"
    QPlainTextEdit* dmeViewText;

    // Reads the row and, when asked, the model's text again.
    void ShowView();
    void cbDecodeTextClick();

private:
    QPointer<TfmDrawDedar> editor_;
    TModelViewText text_;
};
