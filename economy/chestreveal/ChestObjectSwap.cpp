/*
 * Switches a chest look between closed, open and hidden; each picture is checked separately, so
 * one missing reference doesn't stop the other.
 */
#include "economy/chestreveal/ChestObjectSwap.h"

namespace carom {

void ChestObjectSwap::openChest(bool isOpen) const {
  if (GameObject* shown = open.get()) shown->setActive(isOpen);
  if (GameObject* shut = closed.get()) shut->setActive(!isOpen);
}

void ChestObjectSwap::hide() const {
  if (GameObject* shown = open.get()) shown->setActive(false);
  if (GameObject* shut = closed.get()) shut->setActive(false);
}

}  // namespace carom
