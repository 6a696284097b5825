#pragma once
// Background music as the main window drives it: a player of the music folder's files, in
// order or at random, switched on and off. The player itself is made by the factory that the
// music module registers; without one (or without a sound device) there is no music and the
// setting has no effect, as with a player that found no sound output.
#include <QObject>
#include <functional>
#include <memory>

enum class TSelFoneAlg { RandomAlg, ContinAlg };

class TFoneMusicPlay : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void SetSelAlgoritm(TSelFoneAlg algorithm) = 0;
    virtual TSelFoneAlg SelAlgoritm() const = 0;
    virtual void SetActive(bool active) = 0;
    virtual bool Active() const = 0;
};

// Makes a player owned by `owner`; may throw (the main window shows the error and switches
// music off). Returns null when no sound output exists.
using TFoneMusicFactory = std::function<TFoneMusicPlay*(QObject* owner)>;
void SetFoneMusicFactory(TFoneMusicFactory factory);
const TFoneMusicFactory& FoneMusicFactory();
