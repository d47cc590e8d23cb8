/*
 * Exercises named input actions bound to keyboard, mouse and game controller. Injected or SDL
 * input changes the raw state, and update() turns it into the values and the pressed, released and
 * repeated flags of the actions, so each check on an action follows an update. Flags for a change
 * last for one update, while isPressed() lasts as long as any binding holds. The same updates also
 * decide which device counts as the active one and tell the listeners about it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/input/controller/ControllerInput.h"
#include "platform/input/controller/StandardActions.h"

namespace carom {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ControllerInputTest : public ::testing::Test {
 protected:
  // The actions must be added first: the tests look them up by name and dereference the result
  // unchecked. The returned pad number names the controller in every later inject and detach call,
  // and serves as the device id in SDL events.
  void SetUp() override {
    StandardActions::addTo(input);
    pad = input.attachVirtualController("Xbox 360 Controller", ControllerStyle::Xbox360);
  }
  InputAction& fire() { return *input.action("Fire"); }

  ControllerInput input;
  int pad = 0;
};

TEST_F(ControllerInputTest, PressHoldReleaseAndATapInsideOneFrame) {
  input.injectButton(pad, SDL_CONTROLLER_BUTTON_A, true);
  input.update(kFrame);
  EXPECT_TRUE(fire().wasPressedThisFrame());
  EXPECT_TRUE(fire().isPressed());
  EXPECT_FLOAT_EQ(fire().value(), 1.0f);
  // Fire has several bindings and is pressed while at least one is held. Adding or dropping one of
  // two gives no edge; letting go of the last one gives the release.
  input.injectKey(SDL_SCANCODE_SPACE, true);  // a second binding while held: no new press
  input.update(kFrame);
  EXPECT_FALSE(fire().wasPressedThisFrame());
  input.injectButton(pad, SDL_CONTROLLER_BUTTON_A, false);
  input.update(kFrame);
  EXPECT_TRUE(fire().isPressed()) << "the space bar still holds it";
  input.injectKey(SDL_SCANCODE_SPACE, false);
  input.update(kFrame);
  EXPECT_TRUE(fire().wasReleasedThisFrame());
  EXPECT_FALSE(fire().isPressed());

  // Down and up both arrive before the update. Each edge has to be remembered, since the final
  // state alone looks as if nothing had happened.
  input.injectKey(SDL_SCANCODE_A, true);
  input.injectKey(SDL_SCANCODE_A, false);
  input.update(kFrame);
  EXPECT_TRUE(fire().wasPressedThisFrame());
  EXPECT_TRUE(fire().wasReleasedThisFrame());
  EXPECT_FALSE(fire().isPressed());
  input.update(kFrame);
  EXPECT_FALSE(fire().wasPressedThisFrame());
}

TEST_F(ControllerInputTest, HeldActionRepeatsAfterTheDelayAtTheInterval) {
  InputAction& right = *input.action("Navigate Right");
  input.injectKey(SDL_SCANCODE_RIGHT, true);
  std::vector<int> repeatFrames;
  for (int frame = 0; frame <= 63; ++frame) {
    // The first update passes no time, so frame n stands at n/60 s. The repeats are then due at
    // frames 0, 30, 36, 42, 48, 54 and 60, and the next at 66 is past the loop's end.
    input.update(frame == 0 ? 0.0f : kFrame);
    if (right.wasRepeatedThisFrame()) repeatFrames.push_back(frame);
  }
  // The press, then 0.5 s, then every 0.1 s: seven in a little over a second.
  ASSERT_EQ(repeatFrames.size(), 7u);
  EXPECT_EQ(repeatFrames[0], 0);
  // One frame of slack absorbs the rounding in the summed frame times.
  EXPECT_NEAR(repeatFrames[1], 30, 1);
  EXPECT_NEAR(repeatFrames[2] - repeatFrames[1], 6, 1);
  input.injectKey(SDL_SCANCODE_RIGHT, false);
  input.update(kFrame);
  EXPECT_FALSE(right.wasRepeatedThisFrame());
}

TEST_F(ControllerInputTest, NavigateCombinesSticksPadAndKeys) {
  TwoAxisAction& navigate = *input.twoAxis("Navigate");
  input.injectAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0.3f);
  input.update(kFrame);
  // The value comes through unchanged even where it is too small to count as pressed.
  EXPECT_FLOAT_EQ(navigate.x(), 0.3f);
  EXPECT_FALSE(navigate.isPressed()) << "below the press point";
  input.injectAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0.8f);
  input.injectAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -1.0f);  // SDL's y grows downwards
  input.update(kFrame);
  // Each axis keeps its own value; the pair (0.8, 1.0) is not shortened to length one.
  EXPECT_FLOAT_EQ(navigate.x(), 0.8f);
  EXPECT_FLOAT_EQ(navigate.y(), 1.0f);
  EXPECT_TRUE(navigate.wasPressedThisFrame());

  // The stick returns to rest so that the next values come from the key and the pad's left button
  // alone, one axis from each device.
  input.injectAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0.0f);
  input.injectAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 0.0f);
  input.injectKey(SDL_SCANCODE_DOWN, true);
  input.injectButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  input.update(kFrame);
  EXPECT_FLOAT_EQ(navigate.x(), -1.0f);
  EXPECT_FLOAT_EQ(navigate.y(), -1.0f);
}

TEST_F(ControllerInputTest, DefaultBindingsReachTheirActions) {
  struct Case {
    // Calling actuate(true) works the control and actuate(false) lets it go. The same action may
    // appear in several rows, one for each binding.
    const char* action;
    std::function<void(bool)> actuate;
  };
  const Case cases[] = {
      {"SlowAiming", [&](bool on) { input.injectKey(SDL_SCANCODE_RSHIFT, on); }},
      {"SlowAiming", [&](bool on) { input.injectAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, on ? 0.7f : 0.0f); }},
      {"Use Bomb", [&](bool on) { input.injectKey(SDL_SCANCODE_B, on); }},
      {"Use Bomb", [&](bool on) { input.injectButton(pad, SDL_CONTROLLER_BUTTON_B, on); }},
      {"Cancel", [&](bool on) { input.injectButton(pad, SDL_CONTROLLER_BUTTON_B, on); }},
      {"Menu", [&](bool on) { input.injectButton(pad, SDL_CONTROLLER_BUTTON_BACK, on); }},
      {"Open Specials", [&](bool on) { input.injectButton(pad, SDL_CONTROLLER_BUTTON_START, on); }},
      {"Submit", [&](bool on) { input.injectKey(SDL_SCANCODE_RETURN, on); }},
      {"Use Can Of Balls", [&](bool on) { input.injectButton(pad, SDL_CONTROLLER_BUTTON_Y, on); }},
      {"Mouse Up",
       [&](bool on) {
         // Motion has no release to inject. The action must drop by itself at the next update,
         // which the check after actuate(false) relies on.
         if (on) input.injectMouseMotion(0.0f, 4.0f);
       }},
  };
  for (const Case& c : cases) {
    c.actuate(true);
    input.update(kFrame);
    EXPECT_TRUE(input.action(c.action)->wasPressedThisFrame()) << c.action;
    // Letting go matters for the next row too: with the shift key still held, the trigger could
    // not give SlowAiming a new press.
    c.actuate(false);
    input.update(kFrame);
    EXPECT_FALSE(input.action(c.action)->isPressed()) << c.action;
  }
  // Start opens the specials and must not submit as well.
  input.injectButton(pad, SDL_CONTROLLER_BUTTON_START, true);
  input.update(kFrame);
  EXPECT_FALSE(input.action("Submit")->isPressed());
}

TEST_F(ControllerInputTest, LastInputKindAndActiveDeviceFollowThePlayer) {
  std::vector<const InputDevice*> changes;
  const int token = input.addDeviceListener([&](const InputDevice* device) { changes.push_back(device); });
  // An attached controller is no input until something on it is used.
  EXPECT_FALSE(input.hasInput());

  input.injectKey(SDL_SCANCODE_UP, true);
  input.update(kFrame);
  EXPECT_EQ(input.lastInputKind(), InputDeviceKind::Keyboard);
  input.injectButton(pad, SDL_CONTROLLER_BUTTON_X, true);
  input.update(kFrame);
  EXPECT_EQ(input.lastInputKind(), InputDeviceKind::Controller);
  ASSERT_NE(input.activeDevice(), nullptr);
  EXPECT_EQ(input.activeDevice()->name, "Xbox 360 Controller");
  EXPECT_EQ(input.activeDevice()->style, ControllerStyle::Xbox360);
  // Key and button are both still down, but the listener has heard of just two changes: to the
  // keyboard, then to the pad.
  input.update(kFrame);
  EXPECT_EQ(changes.size(), 2u) << "holding is no new input";

  input.injectKey(SDL_SCANCODE_UP, false);  // releases never count as input
  input.update(kFrame);
  EXPECT_EQ(input.lastInputKind(), InputDeviceKind::Controller);

  // No update runs before these checks: detaching the active controller clears it at once and
  // passes null to the listeners.
  input.detachController(pad);
  EXPECT_EQ(input.activeDevice(), nullptr);
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes.back(), nullptr);
  EXPECT_EQ(input.devices().size(), 2u) << "keyboard and mouse stay";
  input.removeDeviceListener(token);
  // The listener is gone, so fresh keyboard input leaves the count at 3.
  input.injectKey(SDL_SCANCODE_Y, true);
  input.update(kFrame);
  EXPECT_EQ(changes.size(), 3u);
}

TEST_F(ControllerInputTest, SdlEventsTakeTheSamePath) {
  // Zero initialisation matters: the repeat field stays 0, so this is a real press.
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_SPACE;
  EXPECT_TRUE(input.handleEvent(key));
  SDL_Event button{};
  button.type = SDL_CONTROLLERBUTTONDOWN;
  button.cbutton.which = pad;
  button.cbutton.button = SDL_CONTROLLER_BUTTON_Y;
  EXPECT_TRUE(input.handleEvent(button));
  input.update(kFrame);
  EXPECT_TRUE(input.action("Submit")->wasPressedThisFrame());
  EXPECT_TRUE(input.action("Use Can Of Balls")->isPressed());

  key.type = SDL_KEYUP;
  input.handleEvent(key);
  // Release and repeat reach the same update. Were the repeat taken as a press, Submit would still
  // read as held.
  key.type = SDL_KEYDOWN;
  key.key.repeat = 1;  // the system's key repeat is not a new press
  input.handleEvent(key);
  input.update(kFrame);
  EXPECT_FALSE(input.action("Submit")->isPressed());

  // False tells the caller that the event was not used here.
  SDL_Event other{};
  other.type = SDL_WINDOWEVENT;
  EXPECT_FALSE(input.handleEvent(other));
}

}  // namespace
}  // namespace carom
