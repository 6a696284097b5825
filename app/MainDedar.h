#pragma once
// The program's main window on the main window base: its caption and work area, the login
// at start and for "Войти под другим именем", the about box, the version history and the
// window list. The full menu of books, journals and administration hooks in here.
#include "app/Main.h"

class TfmMainDedar : public TMainForm {
    Q_OBJECT
public:
    // The modules of the login are owned by moduleOwner (the application).
    explicit TfmMainDedar(QWidget* parent = nullptr, QObject* moduleOwner = nullptr);

    QAction* acFileExit;
    QAction* acWinList;
    QAction* acVerInfo;

    void acFileLoginExecute() override;
    void acInformAboutExecute();
    void acWinListExecute();
    void acVerInfoExecute();

private:
    QObject* moduleOwner_;
};

// The product's name: the application title and the main window's caption.
inline constexpr char kProductName[] = "Dedar";
