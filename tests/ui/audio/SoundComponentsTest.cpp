/*
 * Drives a sound toggle, a click sound and a vibration through their public calls, on the game
 * that the shared sound fixture sets up. The tests build their own game objects, step frames where
 * a component needs time, and read the result from the controller's switches, its count of playing
 * voices, the log or the target's position. The two tests that deal with sound must call boot()
 * first; the vibration needs only the frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/Button.h"
#include "platform/core/Transform.h"
#include "tests/ui/audio/SoundFixture.h"
#include "ui/animation/Vibrate.h"
#include "ui/audio/SoundButton.h"
#include "ui/audio/SoundOnClickButton.h"

namespace carom {
namespace {

using SoundComponents = SoundFixture;

TEST_F(SoundComponents, TheSoundButtonTogglesTwiceBackToItsFirstStateCountingEachPress) {
  boot();
  std::vector<std::string> counted;
  // The hook is static and its lambda holds a reference to the local vector, so the test sets it
  // back to null at the end. Left in place, a press in a later test would write into a vector that
  // no longer exists.
  SoundButton::logNonCriticalEvent = [&counted](std::string_view key) { counted.emplace_back(key); };
  GameObject* on = GameObject::create("On");
  GameObject* off = GameObject::create("Off");
  auto* button = GameObject::create("SoundButton")->addComponent<SoundButton>();
  button->soundIsOn = Ref<GameObject>(on);
  button->soundIsOff = Ref<GameObject>(off);
  button->updateDisplay();
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());
  button->buttonWasPressed();
  EXPECT_FALSE(SoundController::isSoundOn());
  EXPECT_TRUE(off->activeSelf());
  button->buttonWasPressed();
  EXPECT_TRUE(SoundController::isSoundOn());
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());
  EXPECT_EQ(counted, (std::vector<std::string>{"OPTIONS_SOUND", "OPTIONS_SOUND"}));
  SoundButton::logNonCriticalEvent = nullptr;
}

TEST_F(SoundComponents, AClickOnAButtonThatIsNotInteractablePlaysNothing) {
  boot();
  GameObject* object = GameObject::create("Play");
  auto* button = object->addComponent<Button>();
  auto* clickSound = object->addComponent<SoundOnClickButton>();
  clickSound->soundKey = "hit";
  test.step();
  PointerEventData click;
  button->interactable = false;
  // The handler is called directly, with no event routing in between, so the check of interactable
  // has to sit in the component itself.
  clickSound->onPointerClick(click);
  EXPECT_EQ(sound->eventPlayingCount("hit"), 0);
  button->interactable = true;
  clickSound->onPointerClick(click);
  EXPECT_EQ(sound->eventPlayingCount("hit"), 1);

  auto* lone = GameObject::create("Lone")->addComponent<SoundOnClickButton>();
  test.step();
  EXPECT_FALSE(lone->enabled());
  EXPECT_TRUE(test.log().contains("[SoundOnClickButton] Lone has no button"));
}

TEST_F(SoundComponents, AVibrationStartedAgainShakesAroundThePlaceOfItsFirstStart) {
  GameObject* badge = GameObject::create("Badge");
  badge->transform()->setLocalPosition({2.0f, 3.0f, 0.0f});
  auto* vibrate = GameObject::create("Shaker")->addComponent<Vibrate>();
  vibrate->target = Ref<Transform>(badge->transform());
  vibrate->StartAnimation();
  // Steps 20 frames and holds the target within the magnitude of (2, 3), with a little room for
  // float rounding. At least one frame must also show a shift, or a vibration that does nothing
  // would pass.
  const auto shakesAroundTheFirstPlace = [&] {
    bool moved = false;
    for (int frame = 0; frame < 20; ++frame) {
      test.step();
      const Vector3 at = badge->transform()->localPosition();
      const float distance = std::hypot(at.x - 2.0f, at.y - 3.0f);
      EXPECT_LE(distance, vibrate->vibrationMagnitude + 1e-4f);
      moved = moved || distance > 0.0f;
    }
    EXPECT_TRUE(moved);
  };
  shakesAroundTheFirstPlace();
  vibrate->StopAnimation();
  EXPECT_EQ(badge->transform()->localPosition(), (Vector3{2.0f, 3.0f, 0.0f}));
  // Moved while stopped, to a point about 3.6 units from (2, 3). A restart that took its centre
  // from here would shake around (5, 5) and break the distance bound for any magnitude well below
  // that.
  badge->transform()->setLocalPosition({5.0f, 5.0f, 1.0f});
  vibrate->StartAnimation();
  shakesAroundTheFirstPlace();
  vibrate->setEnabled(false);
  test.step();
  EXPECT_EQ(badge->transform()->localPosition(), (Vector3{2.0f, 3.0f, 0.0f})) << "disabling stops it in place";
}

}  // namespace
}  // namespace carom
