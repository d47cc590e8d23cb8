/*
 * Each default calls standingIn with the slot's name, then answers as for a player who has bought
 * nothing.
 */
#include "services/adverts/AdvertPurchases.h"

namespace carom {
namespace {

constexpr const char* kName = "AdvertPurchases";

}  // namespace

bool AdvertPurchases::durableIsOwned(std::string_view) {
  standingIn(kName);
  return false;
}

double AdvertPurchases::totalSpendInLocalizedPrice() {
  standingIn(kName);
  return 0.0;
}

void AdvertPurchases::unlockDurableItem(std::string_view) { standingIn(kName); }

}  // namespace carom
