/*
 * Answers the level screens' boost questions by looking up the live powerup controller or director
 * on each call, so nothing is cached between calls. Questions about stock, unlocking and callouts
 * fall back to the base class when there is no controller, while commands to a missing controller
 * or director are dropped silently. boostTypes() and highlightElementWithArrow() are not
 * overridden and keep the base behaviour.
 */
#include "screens/neighbours/ControllerLevelStartBoosts.h"

#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/powerups/BuyPowerupPanel.h"
#include "playfield/powerups/PowerupController.h"

namespace carom {
namespace {

// Null stands both for a missing controller and for an id the controller has no boost for, so
// callers handle the two alike.
BoostMeta* boostWithID(const std::string& boostID) {
  const PowerupController* controller = PowerupController::instance();
  return controller ? controller->boostWithID(boostID) : nullptr;
}

// The screens speak in string ids and the playfield in BoostType; none is handed over as the
// fallback for the parse.
BoostType typeOf(const std::string& boostID) { return BoostMeta::fastParseBoostType(boostID, BoostType::none); }

}  // namespace

// Gives the slot back with the component, so that the screens do not reach a destroyed object.
void ControllerLevelStartBoosts::onDestroy() { boostsSlot_.reset(); }

bool ControllerLevelStartBoosts::boostIsUnlocked(const std::string& boostID) {
  const PowerupController* controller = PowerupController::instance();
  return controller ? controller->isBoostUnlocked(typeOf(boostID)) : LevelStartBoosts::boostIsUnlocked(boostID);
}

int ControllerLevelStartBoosts::boostCount(const std::string& boostID) {
  const BoostMeta* boost = boostWithID(boostID);
  // The base answer is 0, so an unknown boost counts as not held.
  return boost ? boost->currentCount : LevelStartBoosts::boostCount(boostID);
}

int ControllerLevelStartBoosts::initialCount(const std::string& boostID) {
  const BoostMeta* boost = boostWithID(boostID);
  // The base answer here is 1, not 0.
  return boost ? boost->initialCount : LevelStartBoosts::initialCount(boostID);
}

std::optional<std::string> ControllerLevelStartBoosts::getBoostTypeForCallout(int level,
                                                                              const std::optional<std::string>& map) {
  const PowerupController* controller = PowerupController::instance();
  if (controller == nullptr) return LevelStartBoosts::getBoostTypeForCallout(level, map);
  // The view points into the caller's map string, which outlives this call; a missing map stays
  // missing instead of becoming an empty name.
  const BoostMeta* boost = controller->boostWithType(
      controller->getBoostTypeForCallout(level, map ? std::optional<std::string_view>(*map) : std::nullopt));
  // With a controller present, no matching boost means no callout is due, and the base class is
  // not asked.
  if (boost == nullptr) return std::nullopt;
  return boost->boostID;
}

void ControllerLevelStartBoosts::boostCalloutSeen(const std::string& boostID) {
  if (PowerupController* controller = PowerupController::instance()) controller->boostCalloutSeen(typeOf(boostID));
}

void ControllerLevelStartBoosts::showFreeItemPanel(const std::string& boostID, const std::string& source, int amount,
                                                   Action completion) {
  BuyPowerupPanel::showFreeItemPanel(boostID, source, amount, std::move(completion));
}

void ControllerLevelStartBoosts::showBuyBoostPanel(const std::string& boostID) {
  BuyPowerupPanel::showBuyBoostPanel(typeOf(boostID));
}

void ControllerLevelStartBoosts::clearStartingBoosts() {
  if (PlaytimeOverseer* director = PlaytimeOverseer::instance()) director->clearStartingBoosts();
}

void ControllerLevelStartBoosts::addStartBoost(const std::string& boostID) {
  if (PlaytimeOverseer* director = PlaytimeOverseer::instance()) director->addStartBoost(typeOf(boostID));
}

}  // namespace carom
