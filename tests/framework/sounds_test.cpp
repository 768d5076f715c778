// The program's resource sounds through an installed player.
#include <gtest/gtest.h>

#include "framework/sounds.h"

namespace {

class RecordingOutput : public platform::SoundOutput {
public:
    explicit RecordingOutput(std::vector<std::string>& log) : log_(log) {}
    void Start(const QUrl& wav) override {
        log_.push_back(wav.fileName().toStdString());
        playing_ = true;
    }
    void Stop() override { playing_ = false; }
    bool IsPlaying() const override { return playing_; }
    void WaitUntilEnded(int) override { playing_ = false; }

private:
    std::vector<std::string>& log_;
    bool playing_ = false;
};

TEST(SoundsTest, ResourceSoundsGoThroughTheProgramsPlayer) {
    std::vector<std::string> log;
    platform::InstallProgramSoundPlayer(std::make_unique<platform::SoundPlayer>(
        std::make_unique<RecordingOutput>(log),
        [](unsigned id) { return std::optional<QUrl>(QUrl(QStringLiteral("qrc:/sounds/%1.wav").arg(id))); }));
    EXPECT_EQ(PlaySoundResource(29013), 1);
    EXPECT_EQ(PlaySoundResource(29014), 0);  // no-stop: dropped while 29013 plays
    EXPECT_EQ(PlaySoundResourceEx(29014, platform::SND_ASYNC), 1);
    EXPECT_EQ(PlaySoundResourceEx(2000, platform::SND_SYNC), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"29013.wav", "29014.wav", "2000.wav"}));
    platform::InstallProgramSoundPlayer(nullptr);
}

}  // namespace
