#include "economy/rewards/PowerupCatalogue.h"

#include "engine/text/AsciiCase.h"

namespace carom {
namespace {

constexpr const char* kName = "PowerupCatalogue";
constexpr const char* kBoostNames[] = {"canofballs", "canofwumbles", "bouncevision", "superwumble"};

}  // namespace

bool PowerupCatalogue::isPowerup(std::string_view) {
  standingIn(kName);
  return false;
}

bool PowerupCatalogue::isBoost(std::string_view itemID) {
  for (const char* name : kBoostNames) {
    if (AsciiCase::equal(itemID, name)) return true;
  }
  return false;
}

bool PowerupCatalogue::powerupIsUnlocked(std::string_view) {
  standingIn(kName);
  return false;
}

bool PowerupCatalogue::boostIsUnlocked(std::string_view) {
  standingIn(kName);
  return false;
}

void PowerupCatalogue::awardPowerup(std::string_view, int, std::string_view, int) { standingIn(kName); }

void PowerupCatalogue::awardBoost(std::string_view, int, std::string_view, int) { standingIn(kName); }

std::string PowerupCatalogue::chestLootDrop(bool, bool, std::string_view fallback) {
  standingIn(kName);
  return std::string(fallback);
}

}  // namespace carom
