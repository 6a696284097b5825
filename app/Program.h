#pragma once
// The program dedar as main() runs it: the script host, the shared modules, the main window,
// the end on SIGINT and SIGTERM, and the message loop. The main window's boot timer opens the
// login as soon as the loop runs; the firm script the login runs goes through the script host
// installed here.
class QApplication;

// Runs the program in the application object; returns its exit status.
int RunDedar(QApplication& app);
