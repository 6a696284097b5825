/*
 * Plays the audio files under a folder one after another, driven by a one-second timer. SetActive
 * builds the playlist and starts a track; Tick then asks the output how the track stands and, when
 * it has ended or failed, moves on through PlayNext. The player reaches the sound device through
 * TMusicOutput, whose Qt version is compiled in with DEDAR_HAVE_MULTIMEDIA.
 * RegisterFoneMusicPlayer has to run before a player is wanted, since it installs the factory that
 * makes one.
 */
#include "app/FoneMusicPlay.h"

#include "app/DesktopSettings.h"
#include "lib/UserProg.h"
#include "lib/VMess.h"
#include "lib/Xbase.h"

#include <QDir>
#include <QDirIterator>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>

#ifdef DEDAR_HAVE_MULTIMEDIA
#include <QAudioOutput>
#include <QMediaPlayer>
#endif

QStringList FindFilesRecursive(const QString& folder) {
    QStringList result;
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists()) return result;
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted))
        result << file.absoluteFilePath();
    // Links to folders are left out: one that points back to a parent would make the recursion
    // endless.
    for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Unsorted))
        result << FindFilesRecursive(sub.absoluteFilePath());
    return result;
}

QStringList AudioFiles(const QStringList& files) {
    const QMimeDatabase mime;
    QStringList result;
    for (const QString& file : files) {
        const QMimeType type = mime.mimeTypeForFile(file);
        if (type.name().startsWith(QLatin1String("audio/"))) result << file;
    }
    return result;
}

TMusicPlayer::TMusicPlayer(std::unique_ptr<TMusicOutput> output, QString folder, QObject* owner)
    : TFoneMusicPlay(owner), output_(std::move(output)), folder_(std::move(folder)) {}

TMusicPlayer::~TMusicPlayer() {
    if (output_) output_->Stop();
}

void TMusicPlayer::SetActive(bool active) {
    if (!timer_) {
        timer_ = new QTimer(this);
        timer_->setInterval(kTickMs);
        connect(timer_, &QTimer::timeout, this, &TMusicPlayer::Tick);
    }
    // Runs for on and off alike, so switching on while a track plays starts afresh with a newly
    // read playlist.
    output_->Stop();
    playing_ = false;
    active_ = active;
    if (!active) {
        timer_->stop();
        return;
    }
    playlist_ = AudioFiles(FindFilesRecursive(folder_));
    failuresInRow_ = 0;
    timer_->start();
    PlayNext();
}

void TMusicPlayer::PlayNext() {
    // An empty playlist leaves playing_ false, so the timer keeps coming back here to no effect.
    if (playlist_.isEmpty()) return;
    if (algorithm_ == TSelFoneAlg::RandomAlg) {
        index_ = int(QRandomGenerator::global()->bounded(qsizetype(playlist_.size())));
    } else {
        ++index_;
        // With three tracks, 2 becomes 3 and wraps to 0; this also brings an index left from a
        // longer playlist back into range.
        if (index_ >= playlist_.size()) index_ = 0;
    }
    playTrack(index_);
}

void TMusicPlayer::playTrack(int index) {
    const QString& file = playlist_.at(index);
    // A file deleted since the playlist was read leaves playing_ false, and the next tick picks
    // again.
    if (!QFileInfo::exists(file)) return;
    output_->Play(file);
    playing_ = true;
}

void TMusicPlayer::Tick() {
    if (!active_) return;
    if (!playing_) {
        PlayNext();
        return;
    }
    switch (output_->CurrentState()) {
    case TMusicOutput::State::Playing:
        failuresInRow_ = 0;
        return;
    case TMusicOutput::State::Ended:
        failuresInRow_ = 0;
        break;
    case TMusicOutput::State::Failed:
        // A track that cannot be played is skipped; when every track failed in turn the
        // music cannot play here and switches itself off, telling the user once.
        if (++failuresInRow_ >= playlist_.size()) {
            // With three tracks the third failure in a row ends here. The text is taken before
            // SetActive stops the output, while the error is still the failed track's.
            const QString reason = output_->ErrorText();
            SetActive(false);
            if (OnGaveUp) OnGaveUp(reason);
            return;
        }
        break;
    }
    output_->Stop();
    playing_ = false;
    PlayNext();
}

#ifdef DEDAR_HAVE_MULTIMEDIA
namespace {

// Plays through Qt Multimedia on the default audio device.
class TQtMusicOutput : public TMusicOutput {
public:
    TQtMusicOutput() { player_.setAudioOutput(&audio_); }
    void Play(const QString& file) override {
        player_.stop();
        player_.setSource(QUrl::fromLocalFile(file));
        player_.play();
    }
    void Stop() override { player_.stop(); }
    State CurrentState() const override {
        // Errors are looked at first, so a broken track counts as failed and not as ended or still
        // playing.
        if (player_.error() != QMediaPlayer::NoError || player_.mediaStatus() == QMediaPlayer::InvalidMedia)
            return State::Failed;
        if (player_.mediaStatus() == QMediaPlayer::EndOfMedia) return State::Ended;
        return State::Playing;
    }
    QString ErrorText() const override { return player_.errorString(); }

private:
    QMediaPlayer player_;
    QAudioOutput audio_;
};

}  // namespace
#endif

QString FoneMusicUnavailableText() {
#ifdef DEDAR_HAVE_MULTIMEDIA
    if (!SoundCardPresent()) return QStringLiteral("Звуковое устройство не найдено: фоновая музыка играть не будет.");
    return {};
#else
    return QStringLiteral("Программа собрана без поддержки звука: фоновая музыка играть не будет.");
#endif
}

void RegisterFoneMusicPlayer() {
    SetFoneMusicFactory([](QObject* owner) -> TFoneMusicPlay* {
#ifdef DEDAR_HAVE_MULTIMEDIA
        if (!SoundCardPresent()) return nullptr;
        auto* player = new TMusicPlayer(std::make_unique<TQtMusicOutput>(), DBInfo.MusicDir, owner);
        player->OnGaveUp = [](const QString& reason) {
            DesktopSettings().FoneMusic = false;
            ShowError(QStringLiteral("Фоновую музыку не удалось проиграть, она выключена.%1")
                          .arg(reason.isEmpty() ? QString() : QStringLiteral("\n") + reason));
        };
        // The owner, passed in as the parent, deletes the player.
        return player;
#else
        Q_UNUSED(owner);
        return nullptr;
#endif
    });
}
