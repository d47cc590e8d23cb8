/*
 * Answers both questions with false for whatever id, until EconomyController installs itself in
 * this place during its bootstrap.
 */
#include "economy/catalogue/DurableItemCatalogue.h"

namespace carom {

bool DurableItemCatalogue::itemIsDefined(std::string_view) {
  standingIn("DurableItemCatalogue");
  return false;
}

bool DurableItemCatalogue::durableIsOwned(std::string_view) {
  standingIn("DurableItemCatalogue");
  return false;
}

}  // namespace carom
