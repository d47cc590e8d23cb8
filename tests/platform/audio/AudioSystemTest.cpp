/*
 * Runs the AudioSystem inside a stepped TestGame, where the game loop does what the lower tests do
 * by hand. Each step moves the mixer on by real time and, at the end of the frame, starts the
 * sounds requested during it. The record of played sounds, the output peak and isPlaying show what
 * became of each request.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Time.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

class AudioSystemTest : public ::testing::Test {
 protected:
  AudioSystemTest() : audio(test.game().addSystem<AudioSystem>()) {}
  // Declared before audio, whose reference is taken from this game while the fixture is being
  // built.
  TestGame test;
  AudioSystem& audio;
};

TEST_F(AudioSystemTest, SnapshotMovesOnRealTimeEvenWhileTheGameIsPaused) {
  AudioMixerGroup& music = *audio.mixer().group("Music");
  audio.mixer().addSnapshot("chatScreenMix", {{"Music", 0.25f}});
  // Game time stands still from here, so any change in volume must come from real time.
  Time::setTimeScale(0.0f);
  audio.mixer().transitionTo("chatScreenMix", 0.25f);
  // Fourteen frames are about 0.233 s, just short of the 0.25 s transition.
  test.step(14);
  EXPECT_GT(music.volume(), 0.25f);
  test.step(1);  // 15 frames of 1/60 s
  EXPECT_FLOAT_EQ(music.volume(), 0.25f);
  // The scale is set through a static call and would otherwise carry over into later tests.
  Time::setTimeScale(1.0f);
}

TEST_F(AudioSystemTest, SynthesisedSoundThroughASilentGroupIsPlayedButNotHeard) {
  ASSERT_TRUE(audio.device().isOpen());
  const auto clip = audio.sounds().clip("powerup");
  ASSERT_TRUE(clip);
  audio.mixer().group("Effects")->setVolume(0.0f);
  AudioSource source(audio.device());
  source.setGroup(audio.mixer().group("Effects"));
  source.setClip(clip);
  source.play();
  audio.device().resetOutputPeak();
  SDL_Delay(120);
  test.step();
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(audio.device().outputPeak(), 0);
  // The record lists sounds that were started, whether or not they could be heard, so a volume of
  // 0 still leaves an entry.
  ASSERT_FALSE(audio.device().played().empty());
  EXPECT_EQ(audio.device().played().back().clip, "powerup");
  EXPECT_EQ(audio.device().played().back().effectiveVolume, 0.0f);
}

TEST_F(AudioSystemTest, SoundsOfAFrameReachTheOutputAtItsEndAndOnlyTheLastRequestPlays) {
  const auto clip = audio.sounds().clip("powerup");
  ASSERT_TRUE(clip);
  AudioSource restarted(audio.device());
  AudioSource cancelled(audio.device());
  restarted.setClip(clip);
  cancelled.setClip(clip);
  audio.device().clearPlayed();
  // Each pass replaces the request before it, with pitches from 1.0 to 1.49, so a single sound is
  // left to start at the end of the frame.
  for (int i = 0; i < 50; ++i) {
    restarted.setPitch(1.0f + 0.01f * static_cast<float>(i));
    restarted.play();
  }
  cancelled.play();
  cancelled.stop();
  EXPECT_TRUE(restarted.isPlaying()) << "playing from the request on";
  test.step();
  // Fifty requests from the loop and one from the cancelled source.
  EXPECT_EQ(audio.device().played().size(), 51u) << "every start is on the record";
  EXPECT_TRUE(restarted.isPlaying());
  EXPECT_FALSE(cancelled.isPlaying()) << "stopped before the frame ended: never reached the mixer";
}

}  // namespace
}  // namespace carom
