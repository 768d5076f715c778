/*
 * Runs a QSoundEffect on a worker thread and mirrors its state in two flags guarded by lock_, so
 * that callers can ask or wait without touching the effect. Start and Stop post their work to
 * context_, whose thread runs it in order. The effect's signals come back through OnPlayingChanged
 * and OnFailed, which change the flags and wake the waiters. Without an audio output context_
 * stays null and the commands return at once.
 */
#include "platform/ui/sound_effect_output.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QMetaObject>
#include <QSoundEffect>

#include <chrono>

namespace platform {

bool SoundEffectOutput::HasAudioOutput() { return !QMediaDevices::audioOutputs().isEmpty(); }

SoundEffectOutput::SoundEffectOutput() {
    if (!HasAudioOutput()) return;
    thread_.setObjectName(QStringLiteral("sounds"));
    thread_.start();
    context_ = new QObject;
    context_->moveToThread(&thread_);
    // The effect has to be created on the thread it will live on. The blocking call makes sure
    // effect_ is set before the constructor returns.
    QMetaObject::invokeMethod(
        context_,
        [this] {
            effect_ = new QSoundEffect(context_);
            QObject::connect(effect_, &QSoundEffect::playingChanged, context_,
                             [this] { OnPlayingChanged(effect_->isPlaying()); });
            QObject::connect(effect_, &QSoundEffect::statusChanged, context_, [this] {
                if (effect_->status() == QSoundEffect::Error) OnFailed();
            });
        },
        Qt::BlockingQueuedConnection);
}

SoundEffectOutput::~SoundEffectOutput() {
    if (!context_) return;
    // Objects must be deleted on their own thread, and the effect goes with its parent. This has
    // to finish before quit() ends the event loop that runs it.
    QMetaObject::invokeMethod(context_, [this] { delete context_; }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

void SoundEffectOutput::Start(const QUrl& wav) {
    if (!context_) return;
    // Playing from now on, so that a no-stop sound asked for next is dropped.
    Update(true, false);
    // The call is queued and runs after Start has returned, so the URL is captured by value.
    QMetaObject::invokeMethod(context_, [this, wav] {
        effect_->stop();
        effect_->setSource(wav);
        effect_->play();
    });
}

void SoundEffectOutput::Stop() {
    if (!context_) return;
    QMetaObject::invokeMethod(context_, [this] { effect_->stop(); });
    Update(false, false);
}

bool SoundEffectOutput::IsPlaying() const {
    std::lock_guard guard(lock_);
    return starting_ || playing_;
}

void SoundEffectOutput::WaitUntilEnded(int timeoutMs) {
    std::unique_lock guard(lock_);
    // The condition is tested before the first wait, so with nothing playing this returns at once;
    // it also absorbs spurious wake-ups.
    changed_.wait_for(guard, std::chrono::milliseconds(timeoutMs), [this] { return !starting_ && !playing_; });
}

void SoundEffectOutput::OnPlayingChanged(bool playing) {
    {
        // When B replaces A, Start sets starting_; A's end reports false and leaves it set, so
        // IsPlaying stays true. B's start then clears it, and B's end leaves both flags false.
        std::lock_guard guard(lock_);
        // The sound before the one starting ends first; that end does not end the new one.
        if (playing) starting_ = false;
        playing_ = playing;
    }
    changed_.notify_all();
}

// A sound that cannot load never plays: nobody may wait for it.
void SoundEffectOutput::OnFailed() { Update(false, false); }

void SoundEffectOutput::Update(bool starting, bool playing) {
    {
        std::lock_guard guard(lock_);
        starting_ = starting;
        playing_ = playing;
    }
    changed_.notify_all();
}

}  // namespace platform
