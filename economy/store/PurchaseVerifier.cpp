/*
 * Answers true to each call, reading neither the item id nor the purchase.
 */
#include "economy/store/PurchaseVerifier.h"

namespace carom {

bool PurchaseVerifier::verify(std::string_view, const StorePurchase&) {
  standingIn("PurchaseVerifier");
  return true;
}

}  // namespace carom
