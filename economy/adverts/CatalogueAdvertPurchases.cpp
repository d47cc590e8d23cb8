/*
 * Looks up the economy controller on every call and keeps no pointer to it, so the answers follow
 * whichever controller exists at that moment.
 */
#include "economy/adverts/CatalogueAdvertPurchases.h"

#include "economy/catalogue/EconomyController.h"

namespace carom {

// Without a controller nothing counts as owned, the spend is 0 and a grant does nothing.
bool CatalogueAdvertPurchases::durableIsOwned(std::string_view itemID) {
  const EconomyController* economy = EconomyController::instance();
  return economy != nullptr && economy->durableItemIsUnlocked(itemID);
}

double CatalogueAdvertPurchases::totalSpendInLocalizedPrice() {
  const EconomyController* economy = EconomyController::instance();
  return economy != nullptr ? economy->totalSpendInLocalizedPrice() : 0.0;
}

void CatalogueAdvertPurchases::unlockDurableItem(std::string_view itemID) {
  if (EconomyController* economy = EconomyController::instance()) economy->unlockDurableItem(itemID);
}

}  // namespace carom
