/*
 * Checks that a game's frame step drives the controller input: input injected or passed as an SDL
 * event between frames shows up in the actions after the next step.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/controller/ControllerInput.h"
#include "platform/input/controller/ControllerSystem.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

TEST(ControllerSystem, InjectedInputReachesTheActionsAtTheStartOfTheNextFrame) {
  TestGame test;
  // Adding the system is enough to have the standard actions; no separate call installs them.
  ControllerInput& input = test.game().addSystem<ControllerSystem>().input();
  const int pad = input.attachVirtualController("Pad", ControllerStyle::PlayStation4);
  input.injectButton(pad, SDL_CONTROLLER_BUTTON_A, true);
  test.step();
  EXPECT_TRUE(input.action("Fire")->wasPressedThisFrame());
  EXPECT_EQ(input.lastInputKind(), InputDeviceKind::Controller);
  // The second frame has no new input, so the press flag ends while the hold goes on.
  test.step();
  EXPECT_FALSE(input.action("Fire")->wasPressedThisFrame());
  EXPECT_TRUE(input.action("Fire")->isPressed());

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_LSHIFT;
  test.game().system<ControllerSystem>()->handleEvent(key);
  test.step();
  EXPECT_TRUE(input.action("SlowAiming")->wasPressedThisFrame());
  EXPECT_EQ(input.lastInputKind(), InputDeviceKind::Keyboard);
}

}  // namespace
}  // namespace carom
