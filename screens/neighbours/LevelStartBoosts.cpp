/*
 * Supplies the boost answers used when no playfield stands behind the screens. Unlocking comes
 * from the powerup catalogue, the other questions get fixed values, and the commands just report
 * through standingIn().
 */
#include "screens/neighbours/LevelStartBoosts.h"

#include "economy/rewards/PowerupCatalogue.h"

namespace carom {
namespace {

constexpr const char* kName = "LevelStartBoosts";

}  // namespace

// These ids are passed back to the other methods as boostID, so they must match the ids the
// catalogue and the powerup controller know.
std::vector<std::string> LevelStartBoosts::boostTypes() { return {"canofballs", "bouncevision", "superwumble"}; }

bool LevelStartBoosts::boostIsUnlocked(const std::string& boostID) {
  return PowerupCatalogue::current().boostIsUnlocked(boostID);
}

int LevelStartBoosts::boostCount(const std::string&) { return 0; }
int LevelStartBoosts::initialCount(const std::string&) { return 1; }

std::optional<std::string> LevelStartBoosts::getBoostTypeForCallout(int, const std::optional<std::string>&) {
  return std::nullopt;
}

void LevelStartBoosts::boostCalloutSeen(const std::string&) { standingIn(kName); }
// No panel opens here, so the completion does not run.
void LevelStartBoosts::showFreeItemPanel(const std::string&, const std::string&, int, Action) { standingIn(kName); }
void LevelStartBoosts::showBuyBoostPanel(const std::string&) { standingIn(kName); }
void LevelStartBoosts::highlightElementWithArrow(Transform*, const std::string&) { standingIn(kName); }
void LevelStartBoosts::clearStartingBoosts() { standingIn(kName); }
void LevelStartBoosts::addStartBoost(const std::string&) { standingIn(kName); }

}  // namespace carom
