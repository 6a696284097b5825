#pragma once
// Opens an address or a file with the desktop's program for it. The desktop's opener
// (xdg-open) starts that program and says whether there was one; when there is none, or the
// opener is missing, the user is told that nothing could open it, rather than nothing
// happening at all.
#include <QString>
#include <QUrl>

// Hands `url` to the desktop; a failure is shown in the error box naming `shown` (the address
// or the file as the user knows it). The opener's answer comes back later: a program that
// opened it keeps running on its own.
void OpenWithDesktop(const QUrl& url, const QString& shown);

// The desktop's opener program; tests put a script of their own there. Empty (the default):
// xdg-open as found on the path, and without it Qt's own way of opening.
void SetDesktopOpener(const QString& program);

// The message of an address or file that nothing could open.
QString NothingOpensText(const QString& shown);

// How long the opener's failure still counts as its answer: after that, its end is the end of
// the program it started (a browser closed by the user), which says nothing about opening.
inline constexpr int kOpenerAnswerMs = 10'000;
