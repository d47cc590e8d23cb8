/*
 * Turns pointer drags, a stick or a TV remote into a launch angle and ends them in a throw.
 * Pointer events go through begin, drag and end to the forward or reverse control, which aims the
 * launcher; a stick or remote is polled in update() and adds to the angle directly. All of this is
 * ignored until enableDragInput has switched input on. The paths share dragEnded_, which is true
 * between drags and also while the control refuses the current aim.
 */
#include "playfield/aim/DragInput.h"

#include <algorithm>
#include <cmath>

#include "engine/config/EnvironmentController.h"
#include "engine/notifications/NotificationServer.h"
#include "foundation/state/GameStateController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "playfield/aim/AimView.h"
#include "playfield/aim/ForwardDragControl.h"
#include "playfield/aim/ReverseDragControl.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/balls/BallSounds.h"

namespace carom {

namespace {
constexpr const char* kControlStyleSaveKey = "fwdctr";
constexpr float kNoAngle = -std::numeric_limits<float>::infinity();

DragInput* existing() {
  // No search and no log when the playfield is not loaded: callers may ask at any time.
  return findObjectOfType<DragInput>() ? DragInput::instance() : nullptr;
}
}  // namespace

void DragInput::tryEnableDragInput(bool isEnabled) {
  if (DragInput* input = existing()) input->enableDragInput(isEnabled);
}

void DragInput::overrideDragInputForTutorial(bool allowInput) {
  if (DragInput* input = existing()) input->allowInputChange_ = allowInput;
}

bool DragInput::isActiveAndWaitingForDragInput() {
  DragInput* input = existing();
  return input && input->doLookForInput_;
}

// A second function for the same owner is ignored, not swapped in. Functions are kept until
// removed, so an owner captured by one must remove it before going away.
void DragInput::addStopDragEnableFunction(const void* owner, StopFunction function) {
  DragInput* input = existing();
  if (input == nullptr || owner == nullptr || !function) return;
  auto& list = input->stopDragEnableFunctions_;
  if (std::any_of(list.begin(), list.end(), [owner](const auto& entry) { return entry.first == owner; })) return;
  list.emplace_back(owner, std::move(function));
}

void DragInput::removeStopDragEnableFunction(const void* owner) {
  DragInput* input = existing();
  if (input == nullptr) return;
  std::erase_if(input->stopDragEnableFunctions_, [owner](const auto& entry) { return entry.first == owner; });
}

// The player's saved choice counts only while style changing is enabled; otherwise the default
// wins even if a choice is stored.
bool DragInput::UseForwardControlStyle() {
  auto& environment = EnvironmentController::instance();
  const bool byDefault = environment.boolForKey("default to forward aiming style", false);
  if (!environment.boolForKey("enable aiming style changing", false)) return byDefault;
  return GameStateController::playerBoolForKey(kControlStyleSaveKey, byDefault);
}

// Reaches the aiming when input is next switched on or off, because enableDragInput is what reads
// it.
void DragInput::setUseForwardControlStyle(bool useForward) {
  GameStateController::setPlayerBoolForKey(kControlStyleSaveKey, useForward);
}

void DragInput::findLauncher() {
  if (ballLauncher == nullptr) ballLauncher = findObjectOfType<BallLauncher>();
}

ForwardDragControl* DragInput::activeControl(bool forceForwardControl) const {
  if (useForwardControl_ || forceForwardControl || reverseControl == nullptr) return forwardControl;
  return reverseControl;
}

void DragInput::setPointerTarget(bool isTarget) {
  InputSystem* input = InputSystem::current();
  if (input == nullptr) return;
  // Releasing checks the target first, so a claim made since by another object is left in place.
  if (isTarget)
    input->fullScreenTarget = Ref<GameObject>(gameObject());
  else if (input->fullScreenTarget.get() == gameObject())
    input->fullScreenTarget = Ref<GameObject>();
}

void DragInput::enableDragInput(bool isEnabled) {
  if (!allowInputChange_ || isEnabled == doLookForInput_) return;
  if (isEnabled) {
    for (const auto& [owner, vetoes] : stopDragEnableFunctions_) {
      if (vetoes()) return;
    }
  }
  // Set before startControllerInput, whose beginDragAtPosition returns at once while this is
  // false.
  doLookForInput_ = isEnabled;
  useForwardControl_ = UseForwardControlStyle();
  if (isEnabled) {
    if (ForwardDragControl* control = activeControl(false)) control->reset();
    usingControllerLastFrame_ = !device().lastInputIsTouchOrMouse();
    if (usingControllerLastFrame_) startControllerInput();
  }
  setPointerTarget(isEnabled);
  if (TurnDirector* turns = director()) {
    if (isEnabled)
      turns->moveGameButtonsIn(0.0f);
    else
      turns->moveGameButtonsOut(0.0f);
  }
}

void DragInput::beginDragAtPosition(Vector2 screenPosition, bool forceForwardControl, float rotation) {
  if (!doLookForInput_) return;
  // A press and the start of a drag both arrive here; the second is dropped while the first still
  // runs. A controller may restart its aim.
  if (!dragEnded_ && device().lastInputIsTouchOrMouse()) return;
  dragEnded_ = false;
  angleFromZeroCurrent_ = 0.0f;
  angleFromZeroPrevious_ = kNoAngle;
  lastAngleUpdateFrame_ = Time::frameCount();
  if (useForwardControl_ || forceForwardControl || reverseControl == nullptr) {
    // Maps 0..360 to a signed angle: 350 becomes -10, while 90 stays 90. The angle was zeroed
    // above, so the amount added is the angle itself.
    updateControllerAngle(rotation > 180.0f ? rotation - 360.0f : rotation);
    if (forwardControl) forwardControl->beginDragAtPosition(screenPosition, rotation);
  } else {
    reverseControl->beginDragAtPosition(screenPosition, rotation);
  }
  startAimingSound();
  if (TurnDirector* turns = director()) turns->aimAnimation();
}

TurnDirector* DragInput::director() {
  findLauncher();
  return ballLauncher ? &ballLauncher->director() : nullptr;
}

// A non-empty aimingSound_ means a loop is playing. The key is kept because bounce vision may
// change before the stop, which has to name the loop that was started.
void DragInput::startAimingSound() {
  SoundLoops* loops = BallSounds::loops();
  if (loops == nullptr || !aimingSound_.empty()) return;
  const TurnDirector* turns = director();
  aimingSound_ = turns && turns->hasBounceVision() ? "EVENT_Aiming_BounceVision" : "EVENT_Aiming_Normal";
  loops->playLooping(aimingSound_);
}

void DragInput::stopAimingSound() {
  if (aimingSound_.empty()) return;
  BallSounds::stopLooping(aimingSound_);
  aimingSound_.clear();
}

// With full 1, quiet 0, the default fade times and a frame of 0.05 s, fading out from 1 gives t =
// 0.05 / 0.5 = 0.1 and volume 0.9; fading in from 0 gives t = 0.05 / 0.1 = 0.5 and volume 0.5.
void DragInput::fadeAimingSound() {
  SoundLoops* loops = BallSounds::loops();
  if (loops == nullptr || aimingSound_.empty()) return;
  const TurnDirector* turns = director();
  const float quiet = turns && turns->hasBounceVision() ? 0.25f : 0.0f;
  const float full = loops->volumeAtFull(aimingSound_);
  const float volume = loops->volume(aimingSound_);
  const float dt = Time::deltaTime();
  const bool moving =
      std::fabs(angleFromZeroCurrent_ - angleFromZeroPrevious_) >= aimingSoundFadeThreshold && !dragEnded_;
  if (!moving && volume != quiet) {
    const float t = std::clamp((1.0f - volume) + dt / aimingSoundFadeOutTime, 0.0f, 1.0f);
    loops->setVolume(aimingSound_, full + (quiet - full) * t);
  } else if (moving && volume != full) {
    const float t = std::clamp(volume + dt / aimingSoundFadeInTime, 0.0f, 1.0f);
    loops->setVolume(aimingSound_, quiet + (full - quiet) * t);
  }
}

void DragInput::dragAtPosition(Vector2 screenPosition, bool forceForwardControl) {
  if (!doLookForInput_) return;
  ForwardDragControl* control = activeControl(forceForwardControl);
  if (control == nullptr) return;
  lastAngleUpdateFrame_ = Time::frameCount();
  if (angleFromZeroPrevious_ != kNoAngle) angleFromZeroPrevious_ = angleFromZeroCurrent_;
  const bool accepted = control->dragAtPosition(screenPosition);
  angleFromZeroCurrent_ = control->angleFromZeroCurrent();
  if (accepted) {
    dragEnded_ = false;
  } else {
    // Keeps the time of the first refusal, from which dragDidEnd measures its grace; an accepted
    // position clears the state again.
    if (!dragEnded_) dragEndedTime_ = Time::time();
    dragEnded_ = true;
  }
  if (angleFromZeroPrevious_ == kNoAngle) angleFromZeroPrevious_ = angleFromZeroCurrent_;
}

void DragInput::dragDidEnd(bool forceForwardControl) {
  if (!doLookForInput_) return;
  stopAimingSound();
  const float grace = EnvironmentController::instance().floatForKey("time past max angle to still throw", 0.0f);
  // Forgives a recent refusal: with 0.2 s of grace, a drag refused at 10.0 still throws when let
  // go at 10.15 but not at 10.3.
  if (dragEnded_ && Time::time() - dragEndedTime_ <= grace) dragEnded_ = false;
  // While a controller was the last input, a pointer release throws nothing unless fire went down
  // in this frame. The control is told even when there is no throw, so that ReverseDragControl can
  // hide its origin marker.
  if (device().lastInputIsTouchOrMouse() || device().firePressedThisFrame()) {
    if (ForwardDragControl* control = activeControl(forceForwardControl)) control->dragDidEnd(!dragEnded_);
  }
  if (!dragEnded_) {
    dragEnded_ = true;
    NotificationServer::instance().postNotification("PlayerDragDidEnd");
  }
}

void DragInput::updateControllerAngle(float updateAmount) {
  angleFromZeroPrevious_ = angleFromZeroCurrent_;
  angleFromZeroCurrent_ += updateAmount;
  findLauncher();
  if (ballLauncher) ballLauncher->setArrowLaunchAngle(angleFromZeroCurrent_);
  lastAngleUpdateFrame_ = Time::frameCount();
}

// Begins at the launcher's present rotation so that the aim continues from where it stands. fmod
// keeps the sign, hence the correction: -370 becomes -10, then 350.
void DragInput::startControllerInput() {
  findLauncher();
  if (ballLauncher == nullptr) return;
  const Vector3 screen = AimView::worldToScreenPoint(ballLauncher->transform()->position());
  float rotation = std::fmod(ballLauncher->transform()->rotation(), 360.0f);
  if (rotation < 0.0f) rotation += 360.0f;
  beginDragAtPosition({screen.x, screen.y + 10.0f}, true, rotation);
  ballLauncher->showArrow();
}

void DragInput::updateAppleTvRemoteInput() {
  const AimDeviceInput& input = device();
  const RemoteTouchPhase phase = input.remoteTouchPhase();
  if (phase == RemoteTouchPhase::began) {
    if (dragEnded_) startControllerInput();
    lastAppleTvRemoteInput_ = input.remoteTouchPosition();
  } else if (phase == RemoteTouchPhase::moved) {
    // More than 12.5 pixels are needed to pass 0.5 degrees. The stored position moves on only with
    // an applied step, so slow swipes add up; 20 pixels to the right give -0.8 degrees.
    const float updateAmount = (lastAppleTvRemoteInput_.x - input.remoteTouchPosition().x) * kRemoteDegreesPerPixel;
    if (std::fabs(updateAmount) > kRemoteThreshold) {
      updateControllerAngle(updateAmount);
      lastAppleTvRemoteInput_ = input.remoteTouchPosition();
    }
  }
}

void DragInput::update() {
  if (!doLookForInput_) return;
  // No angle has come in this frame so far, so the aim counts as resting and the sound may fade
  // out.
  if (angleFromZeroCurrent_ != angleFromZeroPrevious_ && lastAngleUpdateFrame_ != Time::frameCount())
    angleFromZeroPrevious_ = angleFromZeroCurrent_;
  fadeAimingSound();

  const AimDeviceInput& input = device();
  const bool usingController = !input.lastInputIsTouchOrMouse();
  if (usingController) {
    if (!usingControllerLastFrame_) startControllerInput();
    if (input.activeDeviceIsTvRemote()) {
      updateAppleTvRemoteInput();
    } else {
      const float x = input.navigateX();
      if (std::fabs(x) >= kDeadZone) {
        if (dragEnded_) startControllerInput();
        // Half deflection with the default curve for 0.02 s gives 0.5 * 0.02 * -80 = -0.8 degrees,
        // or -0.08 with the default slow aiming.
        float amount = (x > 0.0f ? 1.0f : -1.0f) * dragAccelerationCurve(std::fabs(x)) * Time::deltaTime() *
                       kControllerDegreesPerSecond;
        if (input.slowAimingHeld()) amount *= slowAimingMultiplier;
        updateControllerAngle(amount);
      }
    }
    if (input.firePressedThisFrame()) dragDidEnd(true);
  } else if (usingControllerLastFrame_) {
    // Back to touch: the controller's aim ends without a throw, and the next press can pass the
    // check in beginDragAtPosition.
    dragEnded_ = true;
  }
  usingControllerLastFrame_ = usingController;
}

}  // namespace carom
