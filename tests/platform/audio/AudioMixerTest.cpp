/*
 * Checks the mixer's arithmetic with no sound device: update is called by hand with the seconds
 * that have passed. A snapshot is a named set of group volumes that transitionTo moves towards
 * over a given time. A group's own volume is kept apart from its effective volume, which also
 * takes in its parents.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

class AudioMixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    music = &mixer.addGroup("Music");
    effects = &mixer.addGroup("Effects");
    // A child of Effects that neither snapshot names, so a snapshot reaches it only through its
    // parent.
    voices = &mixer.addGroup("Voices", effects);
    mixer.addSnapshot("standardMix", {{"Music", 1.0f}, {"Effects", 1.0f}});
    mixer.addSnapshot("chatScreenMix", {{"Music", 0.2f}, {"Effects", 0.6f}});
  }
  AudioMixer mixer;
  AudioMixerGroup* music = nullptr;
  AudioMixerGroup* effects = nullptr;
  AudioMixerGroup* voices = nullptr;
};

TEST_F(AudioMixerTest, SnapshotReachesItsVolumesAfterItsTransitionTime) {
  mixer.transitionTo("chatScreenMix", 0.25f);
  EXPECT_EQ(mixer.currentSnapshot(), "chatScreenMix");
  EXPECT_FLOAT_EQ(music->volume(), 1.0f) << "nothing moves before real time passes";

  for (int frame = 0; frame < 15; ++frame) mixer.update(1.0f / 120.0f);  // 0.125 s
  // Halfway through the 0.25 s: Music has gone from 1 halfway to 0.2, which is 0.6, and Effects
  // halfway to 0.6, which is 0.8.
  EXPECT_NEAR(music->volume(), 0.6f, 1e-3f);
  EXPECT_NEAR(effects->volume(), 0.8f, 1e-3f);

  for (int frame = 0; frame < 14; ++frame) mixer.update(1.0f / 120.0f);
  EXPECT_GT(music->volume(), 0.2f) << "one frame short of 0.25 s";
  mixer.update(1.0f / 120.0f);
  EXPECT_FLOAT_EQ(music->volume(), 0.2f);
  EXPECT_FLOAT_EQ(effects->volume(), 0.6f);
  // update returns false when no transition is left to move.
  EXPECT_FALSE(mixer.update(1.0f)) << "settled";
}

TEST_F(AudioMixerTest, ZeroTimeAppliesAtOnceAndGroupsMultiplyDownTheTree) {
  voices->setVolume(0.5f);
  mixer.transitionTo("chatScreenMix", 0.0f);
  EXPECT_FLOAT_EQ(music->volume(), 0.2f);
  // Its own 0.5 times Effects at 0.6, with the master still at 1.
  EXPECT_FLOAT_EQ(voices->effectiveVolume(), 0.5f * 0.6f);
  mixer.master().setVolume(0.0f);
  EXPECT_FLOAT_EQ(voices->effectiveVolume(), 0.0f);
}

TEST_F(AudioMixerTest, UnknownSnapshotIsALogLineAndChangesNothing) {
  Log::Capture log;
  // Puts the mixer in a known mix first, so the unknown name can be seen to leave both the
  // snapshot and the volumes alone.
  mixer.transitionTo("chatScreenMix", 0.0f);
  mixer.transitionTo("noSuchMix", 0.0f);
  EXPECT_TRUE(log.contains("[AudioMixer] Unknown snapshot noSuchMix"));
  EXPECT_EQ(mixer.currentSnapshot(), "chatScreenMix");
  EXPECT_FLOAT_EQ(music->volume(), 0.2f);
  EXPECT_EQ(&mixer.addGroup("Music"), music) << "a known name returns its group";
}

}  // namespace
}  // namespace carom
