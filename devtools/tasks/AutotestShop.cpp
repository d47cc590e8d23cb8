/*
 * Narrows the random button picker for a shop: on top of what the base picker excludes, buttons
 * whose name starts with iterationPrefix are skipped once the player holds 1000 coins.
 */
#include "devtools/tasks/AutotestShop.h"

#include "engine/text/StringExtensions.h"
#include "platform/canvas/Button.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "playfield/director/PlaytimeOverseer.h"

namespace carom {

bool AutotestShop::excluded(const Button& button) const {
  if (AutotestRandomPick::excluded(button)) return true;
  const PlaytimeOverseer* director = findObjectOfType<PlaytimeOverseer>();
  // Without a director the coins count as 0, so the prefix rule excludes nothing. At 999 coins the
  // buy buttons are still open to the picker, at 1000 they are not.
  const int coins = director ? director->coinCount() : 0;
  return coins >= kEnoughCoins && StringExtensions::StartsWithFast(button.gameObject()->name(), iterationPrefix);
}

}  // namespace carom
