#include "economy/hearts/DirectorHearts.h"

#include "economy/hearts/LifeController.h"

namespace carom {

void DirectorHearts::onEnable() { economySlot_ = PlayerEconomy::install(*this); }

void DirectorHearts::onDisable() { economySlot_.reset(); }

void DirectorHearts::removeLife() { LifeController::removeLife(); }
void DirectorHearts::addLife() { LifeController::addLife(); }
void DirectorHearts::checkForOutOfHeartsFailure() { LifeController::checkForOutOfHeartsFailure(); }

}  // namespace carom
