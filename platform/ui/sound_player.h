#pragma once
// The program's WAV sounds by resource id, with the flags of the sound call the game was
// written against: synchronous (the caller waits until the sound has played) or
// SND_ASYNC, and SND_NOSTOP: while a sound plays a new one is dropped; without it the
// new one replaces it. Sounds always come from the resources and an unknown id plays
// nothing (no default beep), so SND_MEMORY and SND_NODEFAULT change nothing here.
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace platform {

enum : unsigned {
    SND_SYNC = 0x0,
    SND_ASYNC = 0x1,
    SND_NODEFAULT = 0x2,
    SND_MEMORY = 0x4,
    SND_NOSTOP = 0x10,
};

// What actually plays: Qt Multimedia in the program, a recording fake in tests.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Starts the sound, ending whatever played before.
    virtual void Start(const QUrl& wav) = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    // Returns once the sound has ended, or after the time-out.
    virtual void WaitUntilEnded(int timeoutMs) = 0;
};

class SoundPlayer {
public:
    // The longest a synchronous sound keeps its caller waiting.
    static constexpr int kMaxSyncWaitMs = 30000;

    // Where the WAV of an id is; nothing for an id without one.
    using Lookup = std::function<std::optional<QUrl>(unsigned id)>;

    SoundPlayer(std::unique_ptr<SoundOutput> output, Lookup lookup);

    // 1 when the sound started (or, synchronous, has played); 0 for an id without a
    // sound and for a sound dropped by SND_NOSTOP.
    int Play(unsigned id, unsigned flags);
    void Stop();

private:
    std::unique_ptr<SoundOutput> output_;
    Lookup lookup_;
};

// The WAV of an id in the program's resources (ResourcePath's sound path).
std::optional<QUrl> FindSoundResource(unsigned id);

// The program's player (Qt Multimedia and the resources) unless one was installed.
SoundPlayer& ProgramSoundPlayer();
void InstallProgramSoundPlayer(std::unique_ptr<SoundPlayer> player);

}  // namespace platform
