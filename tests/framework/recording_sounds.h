#pragma once
// A sound output that writes the file name of every sound it starts into a log, and the
// program's player on it, so tests hear what the widgets play.
#include <QUrl>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/sound_player.h"

namespace framework_test {

// A sound that keeps playing lasts until it is stopped or waited for; otherwise it ends
// as it starts.
class RecordingOutput : public platform::SoundOutput {
public:
    explicit RecordingOutput(std::vector<std::string>& log, bool keepsPlaying = true)
        : log_(log), keepsPlaying_(keepsPlaying) {}
    void Start(const QUrl& wav) override {
        log_.push_back(wav.fileName().toStdString());
        playing_ = keepsPlaying_;
    }
    void Stop() override { playing_ = false; }
    bool IsPlaying() const override { return playing_; }
    void WaitUntilEnded(int) override { playing_ = false; }

private:
    std::vector<std::string>& log_;
    bool keepsPlaying_;
    bool playing_ = false;
};

// Installs the recording player as the program's for the life of the object. By default
// its sounds end as they start, so none is dropped for another still playing.
class RecordedSounds {
public:
    explicit RecordedSounds(bool keepPlaying = false) {
        platform::InstallProgramSoundPlayer(std::make_unique<platform::SoundPlayer>(
            std::make_unique<RecordingOutput>(played, keepPlaying), [](unsigned id) {
                return std::optional<QUrl>(QUrl(QStringLiteral("qrc:/sound/%1.wav").arg(id)));
            }));
    }
    ~RecordedSounds() { platform::InstallProgramSoundPlayer(nullptr); }
    RecordedSounds(const RecordedSounds&) = delete;
    RecordedSounds& operator=(const RecordedSounds&) = delete;

    std::vector<std::string> played;
};

}  // namespace framework_test
