#include "economy/rewards/ControllerPowerupCatalogue.h"

#include "playfield/powerups/PowerupController.h"

namespace carom {

void ControllerPowerupCatalogue::onDestroy() { catalogueSlot_.reset(); }

bool ControllerPowerupCatalogue::isPowerup(std::string_view itemID) {
  const PowerupController* controller = PowerupController::instance();
  return controller ? controller->isPowerup(itemID) : PowerupCatalogue::isPowerup(itemID);
}

bool ControllerPowerupCatalogue::isBoost(std::string_view itemID) { return PowerupController::isBoost(itemID); }

bool ControllerPowerupCatalogue::powerupIsUnlocked(std::string_view powerupID) {
  const PowerupController* controller = PowerupController::instance();
  if (controller == nullptr) return PowerupCatalogue::powerupIsUnlocked(powerupID);
  const PowerupMeta* powerup = controller->getPowerup(powerupID);
  return powerup != nullptr && powerup->IsUnlocked();
}

bool ControllerPowerupCatalogue::boostIsUnlocked(std::string_view boostID) {
  const PowerupController* controller = PowerupController::instance();
  if (controller == nullptr) return PowerupCatalogue::boostIsUnlocked(boostID);
  return controller->isBoostUnlocked(BoostMeta::fastParseBoostType(boostID, BoostType::none));
}

void ControllerPowerupCatalogue::awardPowerup(std::string_view powerupID, int amount, std::string_view source,
                                              int coinCost) {
  if (PowerupController* controller = PowerupController::instance()) {
    controller->awardPowerup(powerupID, amount, source, coinCost);
  } else {
    PowerupCatalogue::awardPowerup(powerupID, amount, source, coinCost);
  }
}

void ControllerPowerupCatalogue::awardBoost(std::string_view boostID, int amount, std::string_view source,
                                            int coinCost) {
  if (PowerupController* controller = PowerupController::instance()) {
    controller->awardBoost(boostID, amount, source, coinCost);
  } else {
    PowerupCatalogue::awardBoost(boostID, amount, source, coinCost);
  }
}

std::string ControllerPowerupCatalogue::chestLootDrop(bool includePowerups, bool includeBoosts,
                                                      std::string_view fallback) {
  return PowerupController::chestLootDrop(includePowerups, includeBoosts, fallback);
}

}  // namespace carom
