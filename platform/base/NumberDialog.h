#pragma once
// The widget of a number form (DialogService.h): the caption, the label, the edit with the
// proposed value, the limits under it when the form shows them, and the two buttons, the
// first the default. OK takes the number only when the form's check lets it; the edit keeps
// the number within the form's limits. The dialog is wide enough for its caption.
#include "platform/base/DialogService.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TNumberDialog : public QDialog {
    Q_OBJECT
public:
    // Room beside a caption for the title bar's icon and buttons, in pixels.
    static constexpr int kTitleBarRoom = 120;

    explicit TNumberDialog(const NumberForm& form, QWidget* parent = nullptr);

    // The number accepted (valid after OK).
    Fixed Value() const { return value_; }
    // The width the caption needs in the title bar.
    int CaptionWidth() const;

    QLabel* Label;
    QLineEdit* Edit;
    QLabel* Maximum = nullptr;  // the limits, when the form shows them
    QLabel* Minimum = nullptr;
    QPushButton* Ok;
    QPushButton* Cancel;

private:
    void okClicked();

    NumberForm form_;
    Fixed value_;
};
