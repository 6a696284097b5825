#pragma once
// "Наша фирма": the workshop's own row of the catalogue: its name, code and logo, and the
// firm script, which runs after every login and fills the firm settings (a change takes
// effect at the next login).
#include "lib/window/MDIChild.h"
#include "platform/data/TSQLClientDataSet.h"

class FieldBinder;
class QLabel;
class QLineEdit;
class QTabWidget;
class TScriptEdit;

class TfmFirmShkafs : public TMDIChild {
    Q_OBJECT
public:
    explicit TfmFirmShkafs(QWidget* owner = nullptr);
    ~TfmFirmShkafs() override;

    QTabWidget* pcFirm;
    QLineEdit* edNameF;
    QLabel* imLogoF;  // the logo, shown as stored
    QLineEdit* edKodF;
    TScriptEdit* dseSetsF;
    TSQLClientDataSet itFirm;

    void OpenData() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showLogo();
    FieldBinder* binder_;
};
