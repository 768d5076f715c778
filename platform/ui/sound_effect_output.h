#pragma once
// Sounds through Qt Multimedia's QSoundEffect, which lives on a thread of its own: a
// synchronous sound blocks the UI thread, and the sound must go on playing meanwhile.
// Without an audio output the machine stays silent and nothing ever plays.
#include <QThread>

#include <condition_variable>
#include <mutex>

#include "platform/ui/sound_player.h"

class QSoundEffect;

namespace platform {

class SoundEffectOutput final : public SoundOutput {
public:
    SoundEffectOutput();
    ~SoundEffectOutput() override;

    void Start(const QUrl& wav) override;
    void Stop() override;
    bool IsPlaying() const override;
    void WaitUntilEnded(int timeoutMs) override;

    // True when the machine has an audio output to play on.
    static bool HasAudioOutput();

private:
    // From the effect's thread: what the effect says now.
    void OnPlayingChanged(bool playing);
    void OnFailed();
    void Update(bool starting, bool playing);

    QThread thread_;
    QObject* context_ = nullptr;  // lives on the thread; owns the effect
    QSoundEffect* effect_ = nullptr;
    mutable std::mutex lock_;
    std::condition_variable changed_;
    bool starting_ = false;  // asked to play, not yet playing
    bool playing_ = false;
};

}  // namespace platform
