/*
 * Runs the freeze as a chain of delayed steps, each started by the one before or by a turn's end.
 * The light drives in, the first updateProgress lowers the gate, the second raises it, and the
 * light then leaves and deploys the held rows. rowAdvanceCountPrevented is set from outside and
 * spent or dropped at the end. The two moving flags mark the phases in which isAnimationRunning is
 * true, so each step clears its flag before it asks for aim input again.
 */
#include "playfield/powerups/TrafficLightController.h"

#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "playfield/aim/DragInput.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/director/services/PlayfieldSound.h"

namespace carom {
namespace {


}  // namespace

void TrafficLightController::awake() {
  // The lambda holds this component, so onDestroy has to remove it under the same key.
  DragInput::addStopDragEnableFunction(this, [this] { return isAnimationRunning(); });
}

void TrafficLightController::onDestroy() { DragInput::removeStopDragEnableFunction(this); }

void TrafficLightController::reset() {
  // Pending steps stop before the flags are cleared; a late one from an interrupted freeze would
  // otherwise set them again.
  stopAllRoutines();
  isPowerupActive = false;
  hasActivationStoppedARowAdvance = false;
  rowAdvanceCountPrevented = 0;
  lightBodyMoving_ = false;
  gateMoving_ = false;
  gateIsDown_ = false;
  if (Transform* gate = boomgate.get()) {
    Vector3 at = gate->localPosition();
    at.y = 0.0f;
    gate->setLocalPosition(at);
  }
  lights(false, false, false);
}

// The colours are remembered even when a lamp is missing, so redLit() and its siblings still
// answer.
void TrafficLightController::lights(bool red, bool orange, bool green) {
  red_ = red;
  orange_ = orange;
  green_ = green;
  if (GameObject* lamp = redLight.get()) lamp->setActive(red);
  if (GameObject* lamp = orangeLight.get()) lamp->setActive(orange);
  if (GameObject* lamp = greenLight.get()) lamp->setActive(green);
}

void TrafficLightController::moveTrafficLightsIn() {
  isPowerupActive = true;
  hasActivationStoppedARowAdvance = false;
  DragInput::tryEnableDragInput(false);
  lights(false, false, true);
  lightBodyMoving_ = true;
  AnimationHelper::playAfterDelay(this, lightBodyMoveTime, [this] { lightDidMoveIn(); });
}

void TrafficLightController::lightDidMoveIn() {
  lightBodyMoving_ = false;
  lights(false, true, true);
  PlayfieldSound::current().playLoop(kFreezeLoop, kFreezeLoop);
  AnimationHelper::playAfterDelay(this, kLampDelay, [this] {
    lights(false, true, false);
    DragInput::tryEnableDragInput(true);
  });
}

// Without a director this answers false, which makes updateProgress release the freeze instead of
// lowering the gate.
bool TrafficLightController::solidBlocksOnScreen() const {
  const PlaytimeOverseer* director = PlaytimeOverseer::instance();
  return director != nullptr && !director->allSolidBlocksOnScreenDestroyed();
}

void TrafficLightController::updateProgress() {
  if (hasActivationStoppedARowAdvance) {
    allowRowsToAdvance();
    return;
  }
  // Set before the block check, so the next call takes the release branch above.
  hasActivationStoppedARowAdvance = true;
  if (!solidBlocksOnScreen()) {
    // With no solid blocks there is nothing to hold back, so the count is dropped and no rows are
    // deployed later.
    rowAdvanceCountPrevented = 0;
    allowRowsToAdvance();
    return;
  }
  lights(true, false, false);
  gateMoving_ = true;
  AnimationHelper::playAfterDelay(this, boomGateTime, [this] { gateDidLower(); });
}

void TrafficLightController::gateDidLower() {
  gateMoving_ = false;
  // Set only once the gate is fully down; allowRowsToAdvance uses it to decide whether a rise is
  // needed.
  gateIsDown_ = true;
  AnimationHelper::playAfterDelay(this, kLampDelay, [] {
    NotificationServer::instance().postNotification("AnimateFreezeMove");
    DragInput::tryEnableDragInput(true);
  });
}

void TrafficLightController::deactivateFreezeEffect() {
  rowAdvanceCountPrevented = 0;
  // Marks the row advance as already stopped, so a later updateProgress would release rather than
  // lower the gate.
  hasActivationStoppedARowAdvance = true;
  allowRowsToAdvance();
}

void TrafficLightController::allowRowsToAdvance() {
  // The freeze stops counting as active here, while the gate and light may still be moving.
  isPowerupActive = false;
  // A gate that never came down needs no rise, so the light starts to leave at once.
  if (!gateIsDown_) {
    boomGateIsNowHiding();
    return;
  }
  gateMoving_ = true;
  // A higher speed shortens the rise: 0.4 at speed 2 takes 0.2. A speed of zero or less gives no
  // delay and avoids the division.
  const float riseTime = boomGateReverseSpeed > 0.0f ? boomGateTime / boomGateReverseSpeed : 0.0f;
  AnimationHelper::playAfterDelay(this, riseTime, [this] {
    gateMoving_ = false;
    gateIsDown_ = false;
    boomGateIsNowHiding();
  });
}

void TrafficLightController::boomGateIsNowHiding() {
  lights(false, false, true);
  lightBodyMoving_ = true;
  AnimationHelper::playAfterDelay(this, lightBodyMoveTime, [this] { lightDidLeave(); });
  // Posted as the light starts to leave, so the board unfreezes before any held rows are deployed.
  NotificationServer::instance().postNotification("UnfreezeBoard");
  PlayfieldSound::current().stopLoop(kFreezeLoop);
}

void TrafficLightController::lightDidLeave() {
  lightBodyMoving_ = false;
  lights(false, false, false);
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  // When the director reports low blocks, this step leaves aim input as it is.
  if (director == nullptr || !director->lowBlocks()) DragInput::tryEnableDragInput(true);
  if (director != nullptr && director->levelIsComplete) {
    rowAdvanceCountPrevented = 0;
    return;
  }
  if (rowAdvanceCountPrevented > 0) AnimationHelper::playAfterDelay(this, kLampDelay, [this] { deployHeldRows(); });
}

void TrafficLightController::deployHeldRows() {
  const int held = rowAdvanceCountPrevented;
  // Zeroed before the checks, so the count is used once: 2 held rows go out in a single
  // deployRows(2), or are dropped by an early return.
  rowAdvanceCountPrevented = 0;
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  if (director == nullptr) return;
  // Checked again because the level may have been completed during the lamp delay.
  if (director->levelIsComplete) {
    KDebug::Log("[PlaytimeOverseer] attempted to advance rows after a traffic light on a level is complete!");
    return;
  }
  director->turns().deployRows(held);
}

}  // namespace carom
