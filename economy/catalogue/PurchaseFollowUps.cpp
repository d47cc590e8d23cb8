/*
 * Neutral bodies for both purchase hooks, which report under one shared name.
 */
#include "economy/catalogue/PurchaseFollowUps.h"

namespace carom {

void PurchaseFollowUps::playerBecameBuyer() { standingIn("PurchaseFollowUps"); }

void PurchaseFollowUps::specialOfferWasViewed() { standingIn("PurchaseFollowUps"); }

}  // namespace carom
