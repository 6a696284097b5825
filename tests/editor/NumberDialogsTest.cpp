// The editor's two number dialogs as their users see them: "Введите цифру" (a count, "Да" and
// "Нет") and the bounded size dialog "Введите число" ("Введите размер", its maximum and
// minimum, "Да" and "Отмена"), each wide enough for its caption; the bounded one stays open on
// a number past a limit, and the count keeps within 1 to 1,000,000.
#include "editor/InputNumber.h"
#include "model/InputNum.h"
#include "platform/base/NumberDialog.h"
#include "tests/fixtures/RecordingDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The form a caller asks with, as the dialog service got it (the recorder cancels it).
NumberForm FormOf(const std::function<void()>& ask) {
    ScopedRecordingDialogs dialogs;
    ask();
    EXPECT_EQ(dialogs->numberPrompts.size(), 1u);
    return dialogs->numberPrompts.empty() ? NumberForm{} : dialogs->numberPrompts[0];
}

// OK with that text in the edit: whether the dialog closed.
bool Answer(TNumberDialog& dialog, const QString& text) {
    dialog.setResult(QDialog::Rejected);
    dialog.Edit->setText(text);
    dialog.Ok->click();
    return dialog.result() == QDialog::Accepted;
}

TEST(NumberDialogs, EachLooksAsItsCallersNeedIt) {
    struct Case {
        const char* what;
        std::function<void()> ask;
        const char *caption, *label, *cancel, *maximum, *minimum, *proposed;
    } cases[] = {
        {"sections", [] { int n = 5; TfmInputNumber::InputNumInt(QStringLiteral("Количество секций"), n); },
         "Введите цифру", "Количество секций", "Нет", nullptr, nullptr, "5"},
        {"doors", [] { int n = 2; TfmInputNumber::InputNumInt(QStringLiteral("Количество дверей"), n); },
         "Введите цифру", "Количество дверей", "Нет", nullptr, nullptr, "2"},
        {"a depth", [] { Fixed depth(560); TfmInputNumber::InputNum(QStringLiteral("Глубина"), depth); },
         "Введите цифру", "Глубина", "Нет", nullptr, nullptr, "560"},
        {"a size", [] { TfmInputNum::InpNumber(Fixed(10), Fixed::fromRaw(5905000), Fixed(300)); },
         "Введите число", "Введите размер", "Отмена", "590,5", "10", "300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TNumberDialog dialog(FormOf(c.ask));
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(dialog.Label->text(), QString::fromUtf8(c.label));
        EXPECT_EQ(dialog.Edit->text(), QString::fromUtf8(c.proposed));
        EXPECT_EQ(dialog.Ok->text(), QStringLiteral("Да"));
        EXPECT_TRUE(dialog.Ok->isDefault());
        EXPECT_EQ(dialog.Cancel->text(), QString::fromUtf8(c.cancel));
        ASSERT_EQ(dialog.Maximum != nullptr, c.maximum != nullptr);
        if (c.maximum) {
            EXPECT_EQ(dialog.Maximum->text(), QString::fromUtf8(c.maximum));
            EXPECT_EQ(dialog.Minimum->text(), QString::fromUtf8(c.minimum));
        }
        // The caption is never cut: the window is at least as wide as the caption needs.
        EXPECT_GE(dialog.minimumWidth(), dialog.CaptionWidth());
        EXPECT_GT(dialog.CaptionWidth(), dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()));
    }
}

TEST(NumberDialogs, TheSizeDialogStaysOpenPastALimitAndTheCountKeepsWithinItsOwn) {
    ScopedRecordingDialogs dialogs;
    TNumberDialog size(FormOf([] { TfmInputNum::InpNumber(Fixed(10), Fixed(590), Fixed(300)); }));
    struct Case {
        const char* typed;
        bool closes;
        const char* shown;  // the edit afterwards
        const char* error;
    } sizes[] = {
        {"600", false, "590", "Введённое число больше, чем максимольно допустимое"},
        {"5", false, "10", "Введённое число меньше, чем минимально допустимое"},
        {"590,9", true, "590,9", nullptr},  // its whole part is within the limits
        {"10.9", true, "10.9", nullptr},
    };
    for (const Case& c : sizes) {
        SCOPED_TRACE(c.typed);
        dialogs->errors.clear();
        EXPECT_EQ(Answer(size, QString::fromUtf8(c.typed)), c.closes);
        EXPECT_EQ(size.Edit->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(dialogs->errors, c.error ? QStringList{QString::fromUtf8(c.error)} : QStringList{});
    }
    EXPECT_EQ(size.Value(), Fixed::fromRaw(109000));  // the caller takes the whole part: 10

    TNumberDialog count(FormOf([] { int n = 5; TfmInputNumber::InputNumInt(QStringLiteral("Количество секций"), n); }));
    const std::pair<const char*, Fixed> counts[] = {{"0", Fixed(1)}, {"2000000", Fixed(1000000)}, {"7", Fixed(7)}, {"", Fixed(1)}};
    for (const auto& [typed, value] : counts) {
        EXPECT_TRUE(Answer(count, QString::fromUtf8(typed))) << typed;
        EXPECT_EQ(count.Value(), value) << typed;
    }
    EXPECT_TRUE(dialogs->errors.isEmpty());
}

}  // namespace
