#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "tests/ui/audio/SoundFixture.h"
#include "ui/animation/SimpleAnimationSound.h"
#include "ui/animation/SimpleAnimationSoundOnCurve.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/audio/SoundLibrary.h"

namespace carom {
namespace {

// A one-second driver on the fixture's 0.05 s frames and a booted sound controller whose only
// event is the short "tick", so every play can be counted as it starts.
class SoundTracksTest : public SoundFixture {
 public:
  SoundTracksTest() {
    boot(false);
    auto* library = GameObject::create("SoundLibrary")->addComponent<SoundLibrary>();
    library->soundEvents = {event("tick", 0.06f)};
    sound->useLibrary(library);
    driverObject = GameObject::create("Tween");
    driver = driverObject->addComponent<SimpleAnimator>();
  }

  // Plays of "tick" that start during the frames.
  int ticksDuring(int frames) {
    int starts = 0;
    int last = sound->eventPlayingCount("tick");
    for (int i = 0; i < frames; ++i) {
      test.step();
      const int now = sound->eventPlayingCount("tick");
      if (now > last) starts += now - last;
      last = now;
    }
    return starts;
  }

  GameObject* driverObject = nullptr;
  SimpleAnimator* driver = nullptr;
};

TEST_F(SoundTracksTest, ASoundTrackPlaysOncePerStartFromTheFrontAndNotOnARestartAlone) {
  driverObject->addComponent<SimpleAnimationSound>()->soundKey = "tick";
  driver->goForward(nullptr);
  EXPECT_EQ(ticksDuring(25), 1);
  driver->goForward(nullptr);
  EXPECT_EQ(ticksDuring(25), 1);
  driver->restartAnimation(true, nullptr);
  EXPECT_EQ(ticksDuring(25), 0) << "not re-armed without the move to the front";
  driver->goReverse(nullptr);
  EXPECT_EQ(ticksDuring(25), 0) << "the reverse trigger is not armed";
}

TEST_F(SoundTracksTest, ASoundOnACurveSoundsOnEachRiseAboveItsThresholdUnlessQuiet) {
  auto* track = driverObject->addComponent<SimpleAnimationSoundOnCurve>();
  track->soundKey = "tick";
  // Up above 0.5 around 0.25 s and again around 0.75 s.
  track->soundTiming = AnimationCurve(
      {{0.0f, 0.0f, 0.0f, 0.0f}, {0.25f, 1.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f, 0.0f}, {0.75f, 1.0f, 0.0f, 0.0f},
       {1.0f, 0.0f, 0.0f, 0.0f}});
  driver->goForward(nullptr);
  EXPECT_EQ(ticksDuring(25), 2);
  driver->goReverse(nullptr);
  EXPECT_EQ(ticksDuring(25), 2) << "rises count going back too";
  track->setIsQuiet(true);
  driver->goForward(nullptr);
  EXPECT_EQ(ticksDuring(25), 0);
}

}  // namespace
}  // namespace carom
