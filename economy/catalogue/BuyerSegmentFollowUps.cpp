/*
 * Passes the two follow-up calls of a recorded purchase on to the static segment and special offer
 * controllers.
 */
#include "economy/catalogue/BuyerSegmentFollowUps.h"

#include "economy/offers/SpecialOfferController.h"
#include "services/segments/SegmentController.h"

namespace carom {

void BuyerSegmentFollowUps::playerBecameBuyer() { SegmentController::setPlayerInSegment(PlayerSegment::buyer); }

void BuyerSegmentFollowUps::specialOfferWasViewed() { SpecialOfferController::specialOfferWasViewed(); }

}  // namespace carom
