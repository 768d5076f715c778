/*
 * Plays sounds by id: the lookup turns the id into a URL, the flags decide whether to drop,
 * replace or wait, and the output does the playing. The program-wide player is built on first use
 * unless one was installed before.
 */
#include "platform/ui/sound_player.h"

#include <QFile>
#include <QString>

#include "platform/core/blocking_wait.h"
#include "platform/ui/resources.h"
#include "platform/ui/sound_effect_output.h"

namespace platform {

SoundPlayer::SoundPlayer(std::unique_ptr<SoundOutput> output, Lookup lookup)
    : output_(std::move(output)), lookup_(std::move(lookup)) {}

int SoundPlayer::Play(unsigned id, unsigned flags) {
    const std::optional<QUrl> wav = lookup_(id);
    // An unknown id returns before Start, so it does not cut off a sound that is playing.
    if (!wav) return 0;
    if ((flags & SND_NOSTOP) && output_->IsPlaying()) return 0;
    output_->Start(*wav);
    // SND_SYNC is 0 and cannot be tested as a bit; a missing SND_ASYNC means synchronous.
    if (!(flags & SND_ASYNC)) RunBlocking([this] { output_->WaitUntilEnded(kMaxSyncWaitMs); });
    return 1;
}

void SoundPlayer::Stop() { output_->Stop(); }

std::optional<QUrl> FindSoundResource(unsigned id) {
    const QString path = ResourcePath(ResourceKind::Sound, static_cast<int>(id));
    if (!QFile::exists(path)) return std::nullopt;
    // A resource path ":/a.wav" becomes the URL "qrc:/a.wav".
    return QUrl(QStringLiteral("qrc") + path);
}

namespace {

std::unique_ptr<SoundPlayer>& InstalledPlayer() {
    static std::unique_ptr<SoundPlayer> player;
    return player;
}

}  // namespace

SoundPlayer& ProgramSoundPlayer() {
    std::unique_ptr<SoundPlayer>& player = InstalledPlayer();
    if (!player) player = std::make_unique<SoundPlayer>(std::make_unique<SoundEffectOutput>(), FindSoundResource);
    return *player;
}

// Replacing the player destroys the old one, so references from ProgramSoundPlayer must not be
// kept across this call. After a null player the next use builds the default again.
void InstallProgramSoundPlayer(std::unique_ptr<SoundPlayer> player) { InstalledPlayer() = std::move(player); }

}  // namespace platform
