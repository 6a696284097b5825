// The messages of a redraw: boxes kept while the picture is drawn and shown once each after
// it; questions still reach the user; element errors go to the model's message list.
#include "editor/DrawMessages.h"

#include "lib/VMess.h"
#include "model/ModelDedar.h"
#include "platform/base/DialogService.h"
#include "tests/fixtures/RecordingDialogs.h"

#include <gtest/gtest.h>

namespace {

TEST(DrawMessages, BoxesWaitForTheEndOfTheDrawing) {
    ScopedRecordingDialogs dialogs;
    TModelDedar_ListCollection model;
    TDrawMessages messages;
    dialogs->answers = {true};
    {
        TDrawMessages::Scope keep(messages);
        ShowError(QStringLiteral("первая"));
        {
            TDrawMessages::Scope inner(messages);  // a redraw inside the redraw keeps alike
            ShowMessage(QStringLiteral("справка"));
            ShowError(QStringLiteral("первая"));
        }
        EXPECT_TRUE(AskYesNo(QStringLiteral("Продолжить?")));  // questions are asked at once
        {
            TDrawMessages::ElementScope element(messages, model, 12, 3, 1);
            ShowError(QStringLiteral("в скрипте"));
            element.Failed(std::runtime_error("after the script's own report: not listed twice"));
        }
        {
            TDrawMessages::ElementScope element(messages, model, 5, 0, 0);
            element.Failed(std::runtime_error("range check error"));
        }
        ShowError(QStringLiteral("вторая"));
        EXPECT_TRUE(dialogs->errors.isEmpty());
        EXPECT_TRUE(dialogs->messages.isEmpty());
    }
    EXPECT_EQ(dialogs->questions, QStringList({QStringLiteral("Продолжить?")}));
    EXPECT_EQ(messages.Kept(), QStringList({QStringLiteral("первая"), QStringLiteral("справка"), QStringLiteral("вторая")}));
    EXPECT_TRUE(dialogs->errors.isEmpty());
    messages.ShowKept();
    EXPECT_EQ(dialogs->errors, QStringList({QStringLiteral("первая"), QStringLiteral("вторая")}));
    EXPECT_EQ(dialogs->messages, QStringList({QStringLiteral("справка")}));
    EXPECT_TRUE(messages.Kept().isEmpty());
    EXPECT_EQ(model.CalcMessages(),
              QStringList({QStringLiteral("Рисунок элемента типа 12 (секция 3, элемент 1): в скрипте"),
                           QStringLiteral("Рисунок элемента типа 5 (секция 0, элемент 0): range check error")}));
    ShowError(QStringLiteral("после"));  // the program's service is back in place
    EXPECT_EQ(dialogs->errors.size(), 3);
}

}  // namespace
