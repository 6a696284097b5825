// The widget message boxes show their texts as plain text.
#include "platform/base/DialogService.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Whatever a message quotes is shown as it stands: markup in it is neither rendered nor
// followed (no picture is loaded for an <img>).
TEST(MessageBoxes, ShowPlainText) {
    std::unique_ptr<DialogService> before = InstallDialogs(MakeWidgetDialogs());
    const QString text = QStringLiteral("элемент <script> не допускается: <img src=\"file:///etc/hosts\"> <b>жирный</b>");
    QStringList shown;
    QTimer close;
    QObject::connect(&close, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            for (QLabel* label : box->findChildren<QLabel*>())
                if (label->text() == text) shown << (label->textFormat() == Qt::PlainText ? "plain" : "rich");
            box->done(QMessageBox::No);
        }
    });
    close.start(10);
    Dialogs().showError(text);
    Dialogs().showMessage(text);
    Dialogs().askYesNo(text, QStringLiteral("Вопрос"), DialogIcon::Question);
    Dialogs().messageBox(text, QStringLiteral("Вопрос"), MessageButtons::OkCancel, DialogIcon::Warning, 0);
    InstallDialogs(std::move(before));
    EXPECT_EQ(shown, QStringList({"plain", "plain", "plain", "plain"}));
}

}  // namespace
