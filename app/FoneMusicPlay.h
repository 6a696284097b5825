#pragma once
// The background music player: the files under the music folder of the database set, played
// one after another in order or at random through an audio output. A track that cannot be
// played is skipped; when no track of the folder can be played the music switches itself off
// with one message. Files that are not audio are never put on the playlist.
#include "app/FoneMusic.h"

#include <QStringList>
#include <functional>
#include <memory>

class QTimer;

// Where the player sends a track: Qt Multimedia in the program, a fake in tests.
class TMusicOutput {
public:
    enum class State { Playing, Ended, Failed };
    virtual ~TMusicOutput() = default;
    // Starts a track; what became of it is asked by State.
    virtual void Play(const QString& file) = 0;
    virtual void Stop() = 0;
    virtual State CurrentState() const = 0;
    virtual QString ErrorText() const = 0;
};

// The files of a folder, then those of each sub-folder, recursively, as full paths; a folder
// that does not exist gives none.
QStringList FindFilesRecursive(const QString& folder);
// The files of the list that are audio (by their content type).
QStringList AudioFiles(const QStringList& files);

class TMusicPlayer : public TFoneMusicPlay {
    Q_OBJECT
public:
    // The tick that looks whether a track ended.
    static constexpr int kTickMs = 1000;

    TMusicPlayer(std::unique_ptr<TMusicOutput> output, QString folder, QObject* owner = nullptr);
    ~TMusicPlayer() override;

    void SetSelAlgoritm(TSelFoneAlg algorithm) override { algorithm_ = algorithm; }
    TSelFoneAlg SelAlgoritm() const override { return algorithm_; }
    // On: the current track stops, the playlist is read again and the next track starts.
    void SetActive(bool active) override;
    bool Active() const override { return active_; }

    void PlayNext();
    // What the timer does every second: the next track when the current one ended or failed.
    void Tick();
    const QStringList& Playlist() const { return playlist_; }
    int Index() const { return index_; }
    // Told once when the music switched itself off, with the reason.
    std::function<void(const QString&)> OnGaveUp;

private:
    void playTrack(int index);
    std::unique_ptr<TMusicOutput> output_;
    QString folder_;
    QStringList playlist_;
    TSelFoneAlg algorithm_ = TSelFoneAlg::RandomAlg;
    QTimer* timer_ = nullptr;
    int index_ = 0;
    int failuresInRow_ = 0;
    bool active_ = false;
    bool playing_ = false;
};

// Empty when music can play; otherwise what the music settings tell the user.
QString FoneMusicUnavailableText();
// Registers the program's player factory (Qt Multimedia over the set's music folder).
void RegisterFoneMusicPlayer();
