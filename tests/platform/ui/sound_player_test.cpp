// The sound player's rules on a recording output, and one run of the real output.
#include <QDataStream>
#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/sound_effect_output.h"
#include "platform/ui/sound_player.h"
#include "support/temp_dir.h"

namespace {

using namespace platform;

// Records what it is asked; a sound plays until the test ends it.
class RecordingOutput : public SoundOutput {
public:
    void Start(const QUrl& wav) override {
        log->push_back("start " + wav.fileName().toStdString());
        *playing = true;
    }
    void Stop() override {
        log->push_back("stop");
        *playing = false;
    }
    bool IsPlaying() const override { return *playing; }
    void WaitUntilEnded(int timeoutMs) override {
        log->push_back("wait " + std::to_string(timeoutMs));
        *playing = false;  // the sound has played out
    }

    // Both pointers lead back into the fixture. The output itself is moved into the player, so
    // through them the test still sees what was asked of it.
    std::vector<std::string>* log;
    bool* playing;
};

class SoundPlayerTest : public ::testing::Test {
protected:
    SoundPlayerTest() {
        auto output = std::make_unique<RecordingOutput>();
        // Both pointers must be set before the move below, as the members have no initial value.
        output->log = &log;
        output->playing = &playing;
        // The lookup stands in for the program's resources: 404 has no sound, and another id such
        // as 2000 becomes qrc:/sound/2000.wav, which the log shortens to "start 2000.wav".
        player = std::make_unique<SoundPlayer>(std::move(output), [](unsigned id) -> std::optional<QUrl> {
            if (id == 404) return std::nullopt;
            return QUrl(QStringLiteral("qrc:/sound/%1.wav").arg(id));
        });
    }
    // The log and the flag are declared before the player, so they are destroyed after it and
    // outlive the output that points to them.
    std::vector<std::string> log;
    bool playing = false;
    std::unique_ptr<SoundPlayer> player;
};

TEST_F(SoundPlayerTest, FlagsDecideWaitingDroppingAndReplacing) {
    EXPECT_EQ(player->Play(2000, SND_ASYNC), 1);
    EXPECT_EQ(player->Play(2012, SND_ASYNC | SND_NOSTOP), 0);  // dropped while 2000 plays
    EXPECT_EQ(player->Play(2013, SND_ASYNC | SND_MEMORY), 1);  // replaces it
    EXPECT_EQ(player->Play(404, SND_ASYNC), 0);                // no such sound: silence
    player->Stop();
    EXPECT_EQ(player->Play(29010, SND_ASYNC | SND_NOSTOP | SND_NODEFAULT | SND_MEMORY), 1);  // nothing plays now
    // 29010 is still playing here, so without SND_NOSTOP this call replaces it, then waits for the
    // new sound.
    EXPECT_EQ(player->Play(29012, SND_SYNC), 1);
    EXPECT_FALSE(playing);  // a synchronous sound has ended when Play returns
    // Replacing 2000 by 2013 logs no "stop" between the two starts. Exactly one "stop" stands
    // before 29010, though both the failed 404 and the explicit Stop lie there. The synchronous
    // sound adds a wait bounded at 30000 ms.
    const std::vector<std::string> expected = {"start 2000.wav", "start 2013.wav", "stop", "start 29010.wav",
                                               "start 29012.wav", "wait 30000"};
    EXPECT_EQ(log, expected);
}

TEST(ProgramSoundsTest, TheBuiltSoundsAreFoundAndOthersGiveNothing) {
    EXPECT_EQ(FindSoundResource(2000), QUrl(QStringLiteral("qrc:/sound/2000.wav")));  // a card dealt
    EXPECT_FALSE(FindSoundResource(987654).has_value());
    EXPECT_EQ(ProgramSoundPlayer().Play(987654, SND_ASYNC), 0);
}

// A short silent WAV: 8 kHz, 8 bits, mono, 0.2 s.
void WriteWav(const std::string& path) {
    QFile file(QString::fromStdString(path));
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QDataStream out(&file);
    // QDataStream writes big-endian by default, while RIFF numbers are little-endian.
    out.setByteOrder(QDataStream::LittleEndian);
    const quint32 samples = 1600;
    // writeRawData adds no length prefix, which operator<< would do for a C string.
    out.writeRawData("RIFF", 4);
    // The RIFF size counts what follows its own field: 4 bytes "WAVE", 24 for the format chunk, 8
    // for the data header and 1600 samples, 1636 in all.
    out << quint32(36 + samples);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(8000) << quint16(1) << quint16(8);
    out.writeRawData("data", 4);
    out << samples;
    // Eight-bit PCM is unsigned, so silence is the middle value 128, not 0.
    for (quint32 i = 0; i < samples; ++i) out << quint8(128);
}

TEST(SoundEffectOutputTest, PlaysAWavToItsEnd) {
    if (!SoundEffectOutput::HasAudioOutput()) GTEST_SKIP() << "this machine has no audio output";
    testing_support::TempDir dir;
    WriteWav(dir.File("tone.wav"));
    SoundEffectOutput output;
    output.Start(QUrl::fromLocalFile(QString::fromStdString(dir.File("tone.wav"))));
    EXPECT_TRUE(output.IsPlaying());
    // The sound lasts 0.2 s, so the 5 s are only a limit for a run that goes wrong.
    output.WaitUntilEnded(5000);
    EXPECT_FALSE(output.IsPlaying());
}

TEST(SoundEffectOutputTest, WithoutAudioNothingPlays) {
    if (SoundEffectOutput::HasAudioOutput()) GTEST_SKIP() << "this machine has an audio output";
    SoundEffectOutput output;
    output.Start(QUrl(QStringLiteral("qrc:/sound/1.wav")));
    EXPECT_FALSE(output.IsPlaying());
    output.WaitUntilEnded(0);
}

}  // namespace
