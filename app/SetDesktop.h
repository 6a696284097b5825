#pragma once
// "Настройка рабочего стола": the dialog that edits the desktop settings on three pages (the
// desktop, the sound, the skin). It edits a copy: "Да" hands the copy back, "Отмена" leaves
// the settings as they were when it opened. A chosen skin is previewed on the dialog alone.
#include "app/DesktopSettings.h"

#include <QDialog>
#include <QStringList>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The skin entries of a folder: every name matching "*.skn" that holds a "." (files and
// folders alike, the match is by name), in the order the folder lists them; none for a
// missing folder.
QStringList SkinFileList(const QString& folder);

// The background kind of the first checked button in the order one colour, gradient,
// picture, texture, arbitrary; `checked` holds the buttons' states in that order.
int TypeFoneOfButtons(const std::array<bool, 5>& checked);

class TfmSet_Desktop : public QDialog {
    Q_OBJECT
public:
    TfmSet_Desktop(const TDesktopSettings& settings, const QString& skinFolder, QWidget* parent = nullptr);

    // The settings as edited so far.
    const TDesktopSettings& Edited() const { return edited_; }

    QTabWidget* pcPages;
    QCheckBox* cbTray;
    std::array<QRadioButton*, 3> rbTypeMenu;
    std::array<QRadioButton*, 5> rbFone;  // one colour, gradient, picture, texture, arbitrary
    QPushButton* pnColorWorkDesk;
    QPushButton* pnBeginColor;
    QPushButton* pnEndColor;
    QLabel* imDrawPath;
    QCheckBox* cbFoneMusic;
    QRadioButton* rbPoPoradk;
    QRadioButton* rbSluch;
    QLabel* lbMusicNote;
    QComboBox* cbSkins;
    QPushButton* btClearSkin;
    QWidget* pnPreview;

    // The controls' handlers, each writing its setting at once.
    void ChooseSkin(const QString& name);
    void ClearSkin();
    void FoneClick();
    void SetDrawPath(const QString& path);

protected:
    // A click on the picture chooses its file.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* desktopPage();
    QWidget* soundPage();
    QWidget* skinPage();
    QPushButton* colorPanel(TColor TDesktopSettings::*setting, QWidget* parent);
    void paintPanels();
    TDesktopSettings edited_;
    QString skinFolder_;
};

// Shows the dialog on the settings; on "Да" the settings become the edited ones and true comes
// back. The dialog the main window's entry opens.
bool ShowDesktopDialog(TDesktopSettings& settings, QWidget* parent);
