/*
 * Forwards the director's heart calls to LifeController's static methods, which do nothing while
 * no controller exists, and awards each earned powerup through the current PowerupCatalogue with a
 * count of 1.
 */
#include "economy/hearts/DirectorHearts.h"

#include "economy/hearts/LifeController.h"
#include "economy/rewards/PowerupCatalogue.h"

namespace carom {

void DirectorHearts::onEnable() { economySlot_ = PlayerEconomy::install(*this); }

// Resetting the handle gives up the slot that onEnable took.
void DirectorHearts::onDisable() { economySlot_.reset(); }

void DirectorHearts::removeLife() { LifeController::removeLife(); }
void DirectorHearts::addLife() { LifeController::addLife(); }
void DirectorHearts::checkForOutOfHeartsFailure() { LifeController::checkForOutOfHeartsFailure(); }
void DirectorHearts::addExtraLife() { LifeController::awardExtraLife(); }
void DirectorHearts::grantEarnedPowerup(std::string_view powerupId) {
  PowerupCatalogue::current().awardPowerup(powerupId, 1, "earned", 0);
}

}  // namespace carom
