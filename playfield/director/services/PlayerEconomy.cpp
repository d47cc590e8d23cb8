/*
 * Accepts heart and powerup requests without changing any balance; each returns nothing, so
 * callers get no sign that a grant was dropped.
 */
#include "playfield/director/services/PlayerEconomy.h"

namespace carom {

void PlayerEconomy::removeLife() { standingIn("PlayerEconomy"); }
void PlayerEconomy::addLife() { standingIn("PlayerEconomy"); }
void PlayerEconomy::checkForOutOfHeartsFailure() { standingIn("PlayerEconomy"); }
void PlayerEconomy::addExtraLife() { standingIn("PlayerEconomy"); }
void PlayerEconomy::grantEarnedPowerup(std::string_view) { standingIn("PlayerEconomy"); }

}  // namespace carom
