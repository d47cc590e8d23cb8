/*
 * Plays generated tones through an AudioDevice on SDL's dummy driver and watches them by play
 * state, output peak and the device's record of started sounds. play() only files a request;
 * startPending hands it to the output, so each test calls the two in that order. The driver mixes
 * in real time, which is why the tests sleep or poll. Sources are locals of the tests and so are
 * gone before the fixture's device they refer to.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"

namespace carom {
namespace {

// Makes a 440 Hz sine at half amplitude. The length is cut to whole samples, so a clip can be a
// fraction of a sample shorter than asked.
std::shared_ptr<const AudioClip> tone(const char* name, float seconds) {
  std::vector<float> samples(static_cast<std::size_t>(seconds * AudioClip::kSampleRate));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] =
        0.5f * std::sin(2.0f * std::numbers::pi_v<float> * 440.0f * static_cast<float>(i) / AudioClip::kSampleRate);
  }
  return AudioClip::fromSamples(name, samples);
}

// Waits in real time (the dummy driver mixes at the device's pace) until done() or the limit. The
// limits are far above what the mix needs, and whatever must still play by then lasts longer, so a
// loaded machine that wakes the test late cannot fail it.
constexpr int kPatienceMs = 5000;

// Counts only the 5 ms sleeps it asks for, so the real wait may be longer than the limit but not
// shorter. The last call to done() catches a change during the final sleep.
bool waitFor(const std::function<bool()>& done, int milliseconds) {
  for (int waited = 0; waited < milliseconds; waited += 5) {
    if (done()) return true;
    SDL_Delay(5);
  }
  return done();
}

class AudioPlaybackTest : public ::testing::Test {
 protected:
  // Runs before any test opens a device, since SDL picks its driver at that moment; a driver
  // already set in the environment is kept.
  static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }
  void SetUp() override {
    device = std::make_unique<AudioDevice>();
    ASSERT_TRUE(device->isOpen());
  }
  std::unique_ptr<AudioDevice> device;
  AudioMixer mixer;
};

TEST_F(AudioPlaybackTest, GroupAtZeroVolumePlaysSilently) {
  AudioMixerGroup& effects = mixer.addGroup("Effects");
  effects.setVolume(0.0f);
  AudioSource source(*device);
  source.setGroup(&effects);
  // Ten seconds outlast the 150 ms sleep and the full patience below, so the tone cannot end
  // before it is heard.
  source.setClip(tone("hit", 10.0f));
  source.play();
  device->startPending();
  // Clears the peak so that the check below covers only what is mixed from here on.
  device->resetOutputPeak();
  SDL_Delay(150);
  EXPECT_TRUE(source.isPlaying()) << "it plays, just silently";
  EXPECT_EQ(device->outputPeak(), 0);
  ASSERT_FALSE(device->played().empty());
  EXPECT_EQ(device->played().back().clip, "hit");
  EXPECT_EQ(device->played().back().group, "Effects");
  EXPECT_EQ(device->played().back().effectiveVolume, 0.0f);

  effects.setVolume(1.0f);
  // The sound is already playing, so the group's new volume has to be passed on to it.
  device->refreshVolumes();
  EXPECT_TRUE(waitFor([&] { return device->outputPeak() > 8000; }, kPatienceMs)) << "heard once the group is up";
}

TEST_F(AudioPlaybackTest, PitchLoopSeekAndStop) {
  const auto clip = tone("long", 0.6f);
  AudioSource normal(*device);
  AudioSource fast(*device);
  // Outlasts kPatienceMs, so it is still playing however late the fast source is seen to finish.
  normal.setClip(tone("steady", 10.0f));
  fast.setClip(clip);
  EXPECT_NEAR(fast.clipLength(), 0.6f, 1e-4f);
  fast.setPitch(4.0f);
  normal.play();
  fast.play();
  device->startPending();
  EXPECT_TRUE(waitFor([&] { return !fast.isPlaying(); }, kPatienceMs)) << "four times as fast: done in 0.15 s";
  EXPECT_TRUE(normal.isPlaying());

  AudioSource looped(*device);
  looped.setClip(tone("short", 0.05f));
  looped.setLoop(true);
  looped.play();
  device->startPending();
  // More than two lengths of the 0.05 s clip, so only a loop can still be playing.
  SDL_Delay(120);
  EXPECT_TRUE(looped.isPlaying()) << "past its length";
  looped.stop();
  EXPECT_FALSE(looped.isPlaying());

  AudioSource seeking(*device);
  seeking.setClip(clip);
  // Set before play(), which must start from this position and not go back to zero.
  seeking.setTime(0.5f);
  EXPECT_FLOAT_EQ(seeking.time(), 0.5f);
  seeking.play();
  device->startPending();
  EXPECT_GE(seeking.time(), 0.5f);
  EXPECT_TRUE(waitFor([&] { return !seeking.isPlaying(); }, kPatienceMs)) << "only the last 0.1 s was left";
  seeking.setTime(5.0f);
  EXPECT_FLOAT_EQ(seeking.time(), 0.6f) << "clamped to the clip";
}

}  // namespace
}  // namespace carom
