/*
 * Asks the user for one number and turns the typed text into a Fixed. The constructor builds the
 * widgets from the form and keeps a copy of it; OK then leads to okClicked, which parses the text,
 * offers the number to the form's refuse callback and clamps it before accepting. A failed parse
 * or a refusal leaves the dialog open with the text selected, and Cancel goes straight to reject,
 * so value_ is set only on the accepting path.
 */
#include "platform/base/NumberDialog.h"

#include "platform/base/FormatSettings.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Digits with a sign and one separator: what the calculator edit of the forms lets through.
const QRegularExpression kNumberText(QStringLiteral("\\s*[-+]?\\d{0,15}([.,]\\d{0,4})?\\s*"));

QString NumberText(Fixed value) { return value.toString(ProgramFormatSettings().decimalSeparator); }

}  // namespace

TNumberDialog::TNumberDialog(const NumberForm& form, QWidget* parent) : QDialog(parent), form_(form) {
    setWindowTitle(form.caption);
    setObjectName(QStringLiteral("NumberForm"));
    Label = new QLabel(form.label, this);
    Edit = new QLineEdit(NumberText(form.proposed), this);
    Edit->setValidator(new QRegularExpressionValidator(kNumberText, Edit));
    Edit->selectAll();
    Label->setBuddy(Edit);

    auto* all = new QVBoxLayout(this);
    all->addWidget(Label);
    all->addWidget(Edit);
    if (form.showLimits) {
        auto* limits = new QGridLayout;
        Maximum = new QLabel(NumberText(form.max), this);
        Minimum = new QLabel(NumberText(form.min), this);
        limits->addWidget(new QLabel(QStringLiteral("Максимум:"), this), 0, 0);
        limits->addWidget(Maximum, 0, 1);
        limits->addWidget(new QLabel(QStringLiteral("Минимум:"), this), 1, 0);
        limits->addWidget(Minimum, 1, 1);
        limits->setColumnStretch(1, 1);
        all->addLayout(limits);
    }
    Ok = new QPushButton(form.okText, this);
    Cancel = new QPushButton(form.cancelText, this);
    Ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Ok);
    buttons->addWidget(Cancel);
    all->addLayout(buttons);
    connect(Ok, &QPushButton::clicked, this, &TNumberDialog::okClicked);
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Stays last: the size hint comes from the filled layout, and CaptionWidth reads the window
    // title set above.
    setMinimumWidth(std::max(minimumSizeHint().width(), CaptionWidth()));
}

int TNumberDialog::CaptionWidth() const {
    // The title bar's font is the window manager's; a bold caption of the dialog's own font
    // is about as wide.
    QFont caption = font();
    caption.setBold(true);
    return QFontMetrics(caption).horizontalAdvance(windowTitle()) + kTitleBarRoom;
}

void TNumberDialog::okClicked() {
    const QString text = Edit->text().trimmed();
    // Blank text counts as zero and still passes the check and the limits below, so with a minimum
    // of 5 it is accepted as 5.
    const std::optional<Fixed> typed = text.isEmpty() ? std::optional<Fixed>(Fixed()) : Fixed::parse(text);
    if (!typed) {  // beyond what the edit can hold
        Edit->setFocus();
        Edit->selectAll();
        return;
    }
    // The callback sees the number before clamping. A returned value replaces the text, and the
    // next OK checks it afresh.
    if (form_.refuse) {
        if (const std::optional<Fixed> instead = form_.refuse(*typed)) {
            Edit->setText(NumberText(*instead));
            Edit->setFocus();
            Edit->selectAll();
            return;
        }
    }
    // With min 10 and max 5, a typed 7 becomes 5 and then 10; std::clamp would be undefined for
    // such limits.
    value_ = std::max(form_.min, std::min(*typed, form_.max));  // limits the wrong way round: the minimum
    accept();
}
