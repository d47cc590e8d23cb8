#include "economy/hearts/DirectorHearts.h"

#include "economy/hearts/LifeController.h"

namespace carom {

void DirectorHearts::onEnable() { PlayerEconomy::install(this); }

void DirectorHearts::onDisable() {
  if (&PlayerEconomy::current() == this) PlayerEconomy::install(nullptr);
}

void DirectorHearts::removeLife() { LifeController::removeLife(); }
void DirectorHearts::addLife() { LifeController::addLife(); }
void DirectorHearts::checkForOutOfHeartsFailure() { LifeController::checkForOutOfHeartsFailure(); }

}  // namespace carom
