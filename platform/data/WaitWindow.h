#pragma once
// The window that says the program waits for a database server: its text names what it waits
// for, "Отмена" stops the wait. While it shows, the program's windows keep painting and user
// input goes to it alone. The login's attach and every statement on a server show it when the
// answer takes longer than kShowWaitAfter.
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

// A quick answer is over before anything shows.
inline constexpr std::chrono::milliseconds kShowWaitAfter{1000};

enum class WaitEnd { Done, Cancelled, TimedOut };

// Shows the window until `done` says the answer came (asked every few milliseconds on this
// thread), the user cancels, or the deadline passes. Without widgets (or off the window's
// thread) it only waits.
WaitEnd ShowWaitWindow(const QString& title, const QString& text, const std::function<bool()>& done,
                       std::optional<std::chrono::steady_clock::time_point> deadline = std::nullopt);

// The object name of the window, for tests that look for it.
inline const char* const kWaitWindowName = "fmServerWait";
