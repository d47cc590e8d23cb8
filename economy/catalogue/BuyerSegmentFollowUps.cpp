#include "economy/catalogue/BuyerSegmentFollowUps.h"

#include "services/segments/SegmentController.h"

namespace carom {

void BuyerSegmentFollowUps::playerBecameBuyer() { SegmentController::setPlayerInSegment(PlayerSegment::buyer); }

void BuyerSegmentFollowUps::onDestroy() {
  if (&PurchaseFollowUps::current() == this) PurchaseFollowUps::install(nullptr);
}

}  // namespace carom
