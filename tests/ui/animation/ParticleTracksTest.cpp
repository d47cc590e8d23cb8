/*
 * Checks the tracks that start particle effects when a SimpleAnimator's time crosses their
 * trigger. A test adds a track to the inactive driver, activates it, plays it and steps 0.1 s
 * frames. The effect is then observed through the pool's active count, the picture's active state,
 * or the handle in particleID together with the controller's looping state. The last test runs
 * without the fixture, to have no controller at all.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/canvas/RawImage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/particles/ParticleSystem.h"
#include "tests/support/TestGame.h"
#include "tests/ui/particles/ParticleFixture.h"
#include "ui/animation/SimpleAnimationParticles.h"
#include "ui/animation/SimpleAnimationPoolableParticles.h"
#include "ui/animation/SimpleAnimationUIParticles.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/particles/ParticlePool.h"

namespace carom {
namespace {

// A one-second driver (stepped at 0.1 s), inactive until its tracks are set, next to the particle
// controller of the fixture, with an interface picture below it.
class ParticleTracksTest : public ParticleFixture {
 public:
  // The base fixture is constructed first, so its game is there before objects are created.
  ParticleTracksTest() { freshDriver(); }

  // Replaces the driver and picture, so one test can run several cases without tracks left from
  // the case before. Pointers taken earlier from driverObject, driver or image must not be used
  // after the call.
  void freshDriver() {
    if (driverObject != nullptr) destroyImmediate(driverObject);
    driverObject = GameObject::create("Tween");
    driverObject->setActive(false);
    driver = driverObject->addComponent<SimpleAnimator>();
    image = GameObject::create("Picture", driverObject->transform())->addComponent<RawImage>();
    image->gameObject()->setActive(false);
  }

  // Counts the copies in the controller's pool, whichever track started them, so the table test
  // compares with a count taken beforehand.
  int fireworksPlaying() { return static_cast<int>(controller->pool().activeCount(eventTemplate("UI_Fireworks"))); }

  GameObject* driverObject = nullptr;
  SimpleAnimator* driver = nullptr;
  RawImage* image = nullptr;
};

// The cases share one sequence of checks: setUp adds a track to the inactive driver, and playing
// reports its effect as a count. That count must be unchanged shortly before the trigger and one
// higher shortly after it.
TEST_F(ParticleTracksTest, ParticleTriggersPlayWhenTheirTimeIsReachedForwardOrBack) {
  struct Case {
    const char* kind;
    bool forward;
    std::function<void(ParticleTracksTest&)> setUp;
    // What shows the effect playing, as a count.
    std::function<int(ParticleTracksTest&)> playing;
  };
  const Case cases[] = {
      {"SimpleAnimationParticles", true,
       [](ParticleTracksTest& t) {
         auto* system = GameObject::create("Sparks", t.driverObject->transform())->addComponent<ParticleSystem>();
         // Without this the system could start by itself on activation, and the track would not be
         // what is measured.
         system->main.playOnAwake = false;
         t.driverObject->addComponent<SimpleAnimationParticles>()->theParticleSystem = system;
       },
       [](ParticleTracksTest& t) {
         return t.driverObject->transform()->find("Sparks")->gameObject()->getComponent<ParticleSystem>()->isPlaying()
                    ? 1
                    : 0;
       }},
      {"SimpleAnimationPoolableParticles forward", true,
       [](ParticleTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationPoolableParticles>();
         // Lower case on purpose of the check: the count looks for "UI_Fireworks", so the key has
         // to match regardless of case.
         track->forwardTriggerParticleKey = "ui_fireworks";
         track->source = t.source;
       },
       [](ParticleTracksTest& t) { return t.fireworksPlaying(); }},
      {"SimpleAnimationPoolableParticles reverse", false,
       [](ParticleTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationPoolableParticles>();
         track->reverseTriggerParticleKey = "UI_Fireworks";
         // Time runs down from 1 on the way back: 0.3 after eight frames and 0.1 after ten, so
         // 0.25 lies between the two checks.
         track->reverseTrigger = 0.25f;
         track->source = t.source;
       },
       [](ParticleTracksTest& t) { return t.fireworksPlaying(); }},
      {"SimpleAnimationUIParticles", true,
       [](ParticleTracksTest& t) {
         auto* track = t.driverObject->addComponent<SimpleAnimationUIParticles>();
         track->forwardTriggerParticleKey = "UI_Confetti";
         track->renderImage = t.image;
       },
       [](ParticleTracksTest& t) { return t.image->gameObject()->activeSelf() ? 1 : 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    game.step(12);  // the last case's one-shot copies back in their pool
    freshDriver();
    c.setUp(*this);
    driverObject->setActive(true);
    const int before = c.playing(*this);
    if (c.forward) {
      // The first frame shows the start without advancing, so five frames reach 0.4 and the two
      // further down reach 0.6. The default forward trigger has to lie between them.
      driver->goForward(nullptr);
      game.step(5);  // track time 0.4
    } else {
      driver->goReverse(nullptr);
      game.step(8);  // track time 0.3 on the way back
    }
    EXPECT_EQ(c.playing(*this), before) << "not before the trigger";
    game.step(2);
    EXPECT_EQ(c.playing(*this), before + 1);
    game.step(6);
    // At most one more, since a one-shot may have finished by now; a second play would exceed it.
    EXPECT_LE(c.playing(*this), before + 1) << "once per pass";
  }
}

TEST_F(ParticleTracksTest, ALoopingInterfaceEffectPlaysOnceAndRunsUntilTheTrackIsDisabled) {
  auto* track = driverObject->addComponent<SimpleAnimationUIParticles>();
  track->forwardTriggerParticleKey = "UI_Confetti";
  track->renderImage = image;
  track->loopingParticle = true;
  driverObject->setActive(true);
  driver->goForward(nullptr);
  // Seven frames bring the time to 0.6, past the default trigger.
  game.step(7);
  ASSERT_TRUE(track->particleID);
  const std::string handle = *track->particleID;
  // Thirteen frames in total take the one-second play past its end, while the effect must go on.
  game.step(6);
  EXPECT_FALSE(driver->animationIsPlaying());
  EXPECT_EQ(track->particleID, handle) << "played once";
  EXPECT_TRUE(controller->isLooping(handle));
  EXPECT_TRUE(image->gameObject()->activeSelf()) << "a looping effect skips the disable triggers";

  // Disabling alone must end the loop, hide the picture and return the camera; no frame is stepped
  // before the checks.
  track->setEnabled(false);
  EXPECT_FALSE(controller->isLooping(handle));
  EXPECT_FALSE(image->gameObject()->activeSelf());
  EXPECT_EQ(controller->idleUICameras(), 1u) << "the camera is given back";
}

TEST_F(ParticleTracksTest, AOneShotInterfaceEffectIsPutAwayAtItsDisableTrigger) {
  auto* track = driverObject->addComponent<SimpleAnimationUIParticles>();
  track->forwardTriggerParticleKey = "UI_Confetti";
  track->forwardTrigger = 0.2f;
  track->forwardDisableTrigger = 0.6f;
  track->renderImage = image;
  driverObject->setActive(true);
  driver->goForward(nullptr);
  // Four frames reach 0.3, between the trigger at 0.2 and the disable trigger at 0.6. Four more
  // reach 0.7, where the effect must be gone.
  game.step(4);
  ASSERT_TRUE(track->particleID);
  EXPECT_TRUE(image->gameObject()->activeSelf());
  game.step(4);
  EXPECT_FALSE(image->gameObject()->activeSelf());
  // The handle is cleared as well, so the track no longer refers to an effect it has put away.
  EXPECT_FALSE(track->particleID);
  EXPECT_EQ(controller->idleUICameras(), 1u);
}

TEST_F(ParticleTracksTest, APoolableTrackStopsTheLoopItLeftRunningBeforePlayingAgain) {
  auto* track = driverObject->addComponent<SimpleAnimationPoolableParticles>();
  track->forwardTriggerParticleKey = "UI_Confetti";
  track->reverseTriggerParticleKey = "UI_Confetti";
  track->source = source;
  driverObject->setActive(true);
  driver->goForward(nullptr);
  // Twelve frames finish the one-second pass, and the looping effect it started is still held in
  // particleID.
  game.step(12);
  ASSERT_TRUE(track->particleID);
  const std::string first = *track->particleID;
  driver->goReverse(nullptr);
  game.step(12);
  ASSERT_TRUE(track->particleID);
  // A new handle shows that the reverse pass started its own effect; the old loop must have ended,
  // or two would run at once.
  EXPECT_NE(*track->particleID, first);
  EXPECT_FALSE(controller->isLooping(first));
  EXPECT_TRUE(controller->isLooping(*track->particleID));
  const std::string second = *track->particleID;
  track->setEnabled(false);
  EXPECT_FALSE(controller->isLooping(second));
}

TEST(ParticleTracksWithoutAController, PlayNothingAndAskForNoControllerAloud) {
  TestGame game(0.1);
  GameObject* driverObject = GameObject::create("Tween");
  driverObject->setActive(false);
  auto* driver = driverObject->addComponent<SimpleAnimator>();
  auto* track = driverObject->addComponent<SimpleAnimationPoolableParticles>();
  track->forwardTriggerParticleKey = "UI_Fireworks";
  // Key and source are both set, so the missing controller is what keeps the effect from playing.
  track->source = driverObject->transform();
  driverObject->setActive(true);
  driver->goForward(nullptr);
  game.step(12);
  EXPECT_FALSE(track->particleID);
  // The track must cope with the absence quietly, neither bringing a controller into being nor
  // causing a singleton message in the log.
  EXPECT_EQ(ParticleController::existing(), nullptr);
  EXPECT_FALSE(game.log().contains("[SingletonComponent]"));
}

}  // namespace
}  // namespace carom
