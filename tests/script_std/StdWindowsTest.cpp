#include "tests/fixtures/RecordingDialogs.h"
#include "tests/script_std/StdScript.h"

#include <gtest/gtest.h>

namespace {

QString Log(const QString& body, const QString& vars = {}) { return RunLogged(body, vars); }

TEST(StdWindows, PointsAndRectangles) {
    // Bounds takes a width and a height: 10 + 30 = 40 and 20 + 40 = 60.
    EXPECT_EQ(Log(QStringLiteral("r := Bounds(10, 20, 30, 40); Log(r.Left, r.Top, r.Right, r.Bottom);"),
                  QStringLiteral("r: TRect;")),
              QStringLiteral("10 20 40 60"));
    // Fractions round to the nearest whole number and a half goes to the even one, so 1.6 and 2.5
    // both give 2.
    EXPECT_EQ(Log(QStringLiteral("p := Point(1.6, 2.5); Log(p.X, p.Y); p.X := 7; Log(p.X);"),
                  QStringLiteral("p: TPoint;")),
              QStringLiteral("2 2|7"));
    EXPECT_EQ(Log(QStringLiteral("r := Rect(1, 2, 3, 4); Log(r.TopLeft.X, r.TopLeft.Y, r.BottomRight.X, r.BottomRight.Y);"),
                  QStringLiteral("r: TRect;")),
              QStringLiteral("1 2 3 4"));
}

// Assigning r.TopLeft changes r itself, but p is a copy: setting p.X to 100 leaves r.Left at 8.
TEST(StdWindows, TopLeftWritesOnlyItsTwoFieldsAndReadsACopy) {
    EXPECT_EQ(Log(QStringLiteral(
                      "r := Rect(1, 2, 3, 4); r.TopLeft := Point(8, 9);\n"
                      "Log(r.Left, r.Top, r.Right, r.Bottom);\n"
                      "p := r.TopLeft; p.X := 100; Log(p.X, p.Y, r.Left);\n"
                      "r.BottomRight := Point(50, 60); Log(r.Right, r.Bottom, r.Left);"),
                  QStringLiteral("r: TRect; p: TPoint;")),
              QStringLiteral("8 9 3 4|100 9 8|50 60 8"));
}

TEST(StdWindows, RecordMembersNeedRecords) {
    EXPECT_EQ(RunStdScript(QStringLiteral("var r: TRect; begin r.TopLeft := 5; end;")).code, 109);
    // A rectangle read where a point is expected gives its top-left corner.
    EXPECT_EQ(Log(QStringLiteral("r := Rect(1, 2, 3, 4); s := Rect(0, 0, 9, 9); s.TopLeft := r; Log(s.Left, s.Top);"),
                  QStringLiteral("r, s: TRect;")),
              QStringLiteral("1 2"));
}

TEST(StdWindows, ConstantsHaveTheInterfaceValues) {
    // Some names share a value on purpose, such as MB_ICONSTOP and MB_ICONERROR with 16, or
    // VK_KANA and VK_HANGUL with 21.
    EXPECT_EQ(Log(QStringLiteral("Log(MB_ICONSTOP, MB_ICONERROR, MB_TOPMOST, MB_SERVICE_NOTIFICATION_NT3X, "
                                 "VK_KANA, VK_HANGUL, VK_RETURN, VK_F24, VK_OEM_CLEAR, MB_DEFMASK);")),
              QStringLiteral("16 16 262144 262144 21 21 13 135 254 3840"));
}

TEST(StdWindows, MessageBoxAnswersTheButtonPressed) {
    // An empty pressed queue means that the default button answers, which is how the MB_DEFBUTTON
    // cases show their effect: the third of Abort, Retry, Ignore gives 5.
    struct Case {
        const char* flags;
        std::deque<MessageResult> pressed;
        int expected;
        DialogIcon icon;
    };
    using R = MessageResult;
    const Case cases[] = {
        {"MB_OK", {}, 1, DialogIcon::None},
        {"MB_OKCANCEL or MB_ICONQUESTION", {R::Cancel}, 2, DialogIcon::Question},
        {"MB_ABORTRETRYIGNORE or MB_ICONSTOP", {R::Abort}, 3, DialogIcon::Stop},
        {"MB_RETRYCANCEL", {R::Retry}, 4, DialogIcon::None},
        {"MB_ABORTRETRYIGNORE or MB_DEFBUTTON3", {}, 5, DialogIcon::None},
        {"MB_YESNO or MB_ICONWARNING", {R::Yes}, 6, DialogIcon::Warning},
        {"MB_YESNOCANCEL or MB_DEFBUTTON2 or MB_ICONINFORMATION", {}, 7, DialogIcon::Information},
        {"MB_YESNO or MB_DEFBUTTON4", {}, 6, DialogIcon::None},  // no fourth button: the first
        {"6", {}, 0, DialogIcon::None},                          // a button set without a box
    };
    for (const Case& c : cases) {
        // A fresh recorder per case keeps presses and boxes of one case out of the next.
        ScopedRecordingDialogs dialogs;
        dialogs->buttons = c.pressed;
        const QString body = QStringLiteral("Log(MessageBox(0, 'Save?', 'Dedar', %1));").arg(QLatin1String(c.flags));
        EXPECT_EQ(Log(body), QString::number(c.expected)) << c.flags;
        // Flags that name no button set must answer 0 without showing a box.
        if (c.expected == 0) {
            EXPECT_TRUE(dialogs->boxes.isEmpty());
        } else {
            EXPECT_EQ(dialogs->boxes, QStringList{QStringLiteral("Save?")}) << c.flags;
            // value(0) yields a default when no box was recorded, so a failed check above does not
            // turn into an access out of range.
            EXPECT_EQ(dialogs->boxIcons.value(0), c.icon) << c.flags;
        }
    }
}

}  // namespace
