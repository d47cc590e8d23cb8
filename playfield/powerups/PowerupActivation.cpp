/*
 * Starts a powerup by the first letter of its id and follows it until it is paid for or called
 * off. A freeze or a shuffle reports itself as spent, so the controller takes the unit when the
 * call returns. A bomb or a mallet raises its flag and opens the interaction panel, and the unit
 * is taken only when the launch is reported or a block is picked; a cancel before that costs
 * nothing. The row check reads the bomb flag and the freeze display to decide whether new rows
 * must wait. Call findParts first, because until then the part references are empty and a freeze
 * is refused.
 */
#include "playfield/powerups/PowerupActivation.h"

#include <string>

#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "playfield/aim/DragInput.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/blocks/BlockLayout.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/powerups/DelayedBlockDamage.h"
#include "playfield/powerups/InteractionPanel.h"
#include "playfield/powerups/PowerupController.h"
#include "playfield/powerups/SimpleAnimationMalletBlock.h"
#include "playfield/powerups/SimpleAnimationShuffleAnimation.h"
#include "playfield/powerups/TrafficLightController.h"

namespace carom {
namespace {

constexpr const char* kGreen = "#00FF00";

NotificationServer& notifications() { return NotificationServer::instance(); }

PlaytimeOverseer* director() { return PlaytimeOverseer::instance(); }

// A part already in the scene wins; otherwise a new one is added to the owner's object, so the
// reference is filled in both cases.
template <class Part>
Ref<Part> sceneOrOwnPart(Component& owner) {
  Part* part = findObjectOfType<Part>();
  return Ref<Part>(part ? part : owner.gameObject()->addComponent<Part>());
}

}  // namespace

void PowerupActivation::findParts() {
  trafficLightPowerupController_ = sceneOrOwnPart<TrafficLightController>(controller_);
  malletTrack_ = sceneOrOwnPart<SimpleAnimationMalletBlock>(controller_);
  shuffleTrack_ = sceneOrOwnPart<SimpleAnimationShuffleAnimation>(controller_);
}

// A level without a launcher counts as ready, while a missing level refuses every powerup.
bool PowerupActivation::canActivatePowerups() const {
  const PlaytimeOverseer* level = director();
  if (level == nullptr || level->levelIsComplete || level->allSolidBlocksOnScreenDestroyed()) return false;
  const BallLauncher* launcher = level->characterBallLauncher();
  return launcher == nullptr || !launcher->waitingForBalls();
}

// A null powerup passes, as does every id other than "freeze".
bool PowerupActivation::isPowerupAllowed(const PowerupMeta* powerup) const {
  const TrafficLightController* light = trafficLightPowerupController_.get();
  return !(powerup && powerup->powerupId == "freeze" && light && light->isPowerupActive);
}

bool PowerupActivation::activatePowerup(std::string_view id, bool isFirstTimeShowing) {
  // Calling front() on an empty view is undefined, so an empty id is turned into a zero character
  // and ends in the default branch with an error.
  switch (id.empty() ? '\0' : id.front()) {
    case 'b':
      activateBomb(isFirstTimeShowing);
      return false;
    case 'f':
      return activateFreeze();
    case 'm':
      activateMallet(isFirstTimeShowing);
      return false;
    case 's':
      activateShuffler();
      return true;
    default:
      KDebug::LogError("[PowerupController] activatePowerup() isn't set up to handle powerupId: " + std::string(id));
      return false;
  }
}

void PowerupActivation::activateBomb(bool isFirstTimeShowing) {
  // The bomb passes no pick handler, since it is paid by the launch and not by a chosen block.
  // Closing it through the cancel callback leaves the stock as it was.
  InteractionPanel::showInteractionPanel("bomb", isFirstTimeShowing, nullptr, [this] { cancelBombMode(); });
  if (PlaytimeOverseer* level = director()) {
    if (BallLauncher* launcher = level->characterBallLauncher()) launcher->setBombMode();
  }
  bombIsActive = true;
}

// The flag makes the payment happen once: a launch without a waiting bomb, or a second report of
// the same launch, returns before the stock is touched.
void PowerupActivation::bombDidLaunch() {
  if (!bombIsActive) return;
  controller_.substractPowerup(controller_.getPowerup("bomb", true));
  bombIsActive = false;
  ++controller_.powerupsUsedThisLevel;
  InteractionPanel::hideInteractionPanel();
}

// Dropping the flag before the launcher and the panel are told means that a cancel coming back
// from either of them stops at the first line.
void PowerupActivation::cancelBombMode() {
  if (!bombIsActive) return;
  bombIsActive = false;
  if (PlaytimeOverseer* level = director()) {
    if (BallLauncher* launcher = level->characterBallLauncher()) launcher->cancelBombMode();
  }
  InteractionPanel::hideInteractionPanel();
}

// False leaves the stock alone, because usePowerup takes a unit only on true.
bool PowerupActivation::activateFreeze() {
  TrafficLightController* light = trafficLightPowerupController_.get();
  if (light == nullptr || light->isPowerupActive) return false;
  light->moveTrafficLightsIn();
  ++controller_.powerupsUsedThisLevel;
  // This goes out before usePowerup takes the unit, so a listener that runs at once still reads
  // the old count.
  notifications().postNotification("FreezeWasUsed");
  return true;
}

void PowerupActivation::turnDidComplete() {
  TrafficLightController* light = trafficLightPowerupController_.get();
  if (light != nullptr && light->isPowerupActive) light->updateProgress();
}

// Wider than the display's own flag: it stays true after the freeze has ended for as long as the
// count of prevented rows is above zero.
bool PowerupActivation::isFreezePowerupActive() const {
  const TrafficLightController* light = trafficLightPowerupController_.get();
  return light != nullptr && (light->isPowerupActive || light->rowAdvanceCountPrevented > 0);
}

bool PowerupActivation::arePowerupsPausingRowAdvance(int count) {
  const PlaytimeOverseer* level = director();
  // No level is treated as a clear screen, so neither powerup can hold rows back then.
  const bool screenIsClear = level == nullptr || level->allSolidBlocksOnScreenDestroyed();
  TrafficLightController* light = trafficLightPowerupController_.get();
  if (light != nullptr && light->isPowerupActive) {
    // With no solid block left on the screen, holding the rows back would leave nothing to hit, so
    // the freeze ends and the rows may come.
    if (screenIsClear) {
      bombIsActive = false;
      light->deactivateFreezeEffect();
      return false;
    }
    // The freeze is asked before the bomb and records the count: with blocks on the screen and a
    // count of 2, the display is told 2 and the rows wait.
    light->updateRowCountAdvancePrevented(count);
    return true;
  }
  // A waiting bomb holds the rows without recording them. Setting the configuration key to true
  // switches this off.
  if (bombIsActive && !screenIsClear &&
      !EnvironmentController::instance().boolForKey("bombs trigger advance", false)) {
    KDebug::LogColor(kGreen, "[PowerupController] an active bomb prevented a row advance");
    return true;
  }
  return false;
}

void PowerupActivation::activateMallet(bool isFirstTimeShowing) {
  InteractionPanel::showInteractionPanel(
      "mallet", isFirstTimeShowing, [this](BlockLayout* layout) { return confirmMallet(layout); },
      [this] { cancelMallet(); });
  malletIsActive = true;
}

bool PowerupActivation::confirmMallet(BlockLayout* layout) {
  if (layout == nullptr) return false;
  InteractionPanel::hideInteractionPanel();
  // Dragging stays off while the mallet swings; malletTrackDidComplete turns it on again.
  DragInput::tryEnableDragInput(false);
  controller_.substractPowerup(controller_.getPowerup("mallet", true));
  ++controller_.powerupsUsedThisLevel;
  // The damage runs on its own delay of one second and does not wait for the track. Without a
  // track the completion below runs at once, ahead of the damage.
  DelayedBlockDamage::destroyAfter(controller_, *layout, kMalletDamageDelay);
  if (SimpleAnimationMalletBlock* track = malletTrack_.get()) {
    track->initializeAndRun(layout->transform(), layout->liveColumn() > 0, [this] { malletTrackDidComplete(); });
  } else {
    malletTrackDidComplete();
  }
  return true;
}

void PowerupActivation::malletTrackDidComplete() {
  malletIsActive = false;
  notifications().postNotification("MalletWasUsed");
  PlaytimeOverseer* level = director();
  if (level == nullptr) return;
  level->addBonusMultiplier(EnvironmentController::instance().intForKey("mallet bonus multiplier increment", 0));
  // The blow that clears the screen ends the turn through the director's own report of the broken
  // block, which brings the next rows; a second end here would bring them twice.
  if (level->allSolidBlocksOnScreenDestroyed() && !level->allSolidBlocksInLevelDestroyed()) return;
  DragInput::tryEnableDragInput(true);
}

void PowerupActivation::cancelMallet() {
  if (!malletIsActive) return;
  malletIsActive = false;
  InteractionPanel::hideInteractionPanel();
}

// Each cancel returns at once when its own powerup is not waiting, so this can be called at any
// time.
void PowerupActivation::cancelPowerup() {
  cancelMallet();
  cancelBombMode();
}

// The shuffle cannot be called off, hence the fixed true in activatePowerup that makes usePowerup
// take the unit.
void PowerupActivation::activateShuffler() {
  DragInput::tryEnableDragInput(false);
  if (SimpleAnimationShuffleAnimation* track = shuffleTrack_.get()) track->initializeAndRun();
  ++controller_.powerupsUsedThisLevel;
  notifications().postNotification("ShufflerWasUsed");
}

// The controller calls this on a level reset and sets its count of used powerups back to zero
// right after.
void PowerupActivation::levelDidReset() {
  if (TrafficLightController* light = trafficLightPowerupController_.get()) light->reset();
  bombIsActive = false;
}

}  // namespace carom
