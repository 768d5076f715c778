// The program's resource sounds through an installed player.
#include <gtest/gtest.h>

#include "framework/sounds.h"
#include "recording_sounds.h"

namespace {

TEST(SoundsTest, ResourceSoundsGoThroughTheProgramsPlayer) {
    framework_test::RecordedSounds sounds(/*keepPlaying=*/true);
    EXPECT_EQ(PlaySoundResource(29013), 1);
    EXPECT_EQ(PlaySoundResource(29014), 0);  // no-stop: dropped while 29013 plays
    EXPECT_EQ(PlaySoundResourceEx(29014, platform::SND_ASYNC), 1);
    EXPECT_EQ(PlaySoundResourceEx(2000, platform::SND_SYNC), 1);
    EXPECT_EQ(sounds.played, (std::vector<std::string>{"29013.wav", "29014.wav", "2000.wav"}));
}

}  // namespace
