#pragma once
// Keeps the state, position and size of one window in the settings store, under keys that
// carry the screen resolution: "<window name>(1280x1024).Left". A window opened on another
// resolution finds no keys and keeps its designed place; every save replaces the section's
// keys. A restored window is kept on the visible screen, its caption inside the work area.
#include "lib/store/Ini_SaveLoad_DB.h"

#include <QObject>

class QWidget;

class TPlacemant_DB : public QObject {
    Q_OBJECT
public:
    explicit TPlacemant_DB(QObject* owner = nullptr);

    // The settings database, in database mode only (else empty).
    QString IniFileName() const;
    void SetIniFileName(const QString& name) { iniFileName_ = name; }
    // The section: the name set, else "<owner's prefix>.Form".
    QString IniSection() const;
    void SetIniSection(const QString& name) { iniSection_ = name; }
    bool Active = true;  // kept for the windows that set it; not consulted
    TIniType IniType = TIniType::DataBaseType;
    bool SaveSizes = true;
    bool SavePos = true;

    // Both act on the owner when it is a form (a child window of the MDI area moves with its
    // frame); with any other owner they do nothing.
    virtual void SavePlacement();
    virtual void RestorePlacement();
    // Only the stored size, within the screen: the state and the place stay as they are (a
    // window shown modally is centred on the window that opened it).
    void RestoreSize();

    // "<window name>(<width>x<height>)." for the screen the window is on.
    static QString KeyPrefix(const QWidget& window);

private:
    QWidget* form() const;
    void restore(bool placeAndState);

    QString iniFileName_;
    QString iniSection_;
};
