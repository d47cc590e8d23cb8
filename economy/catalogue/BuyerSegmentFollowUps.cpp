#include "economy/catalogue/BuyerSegmentFollowUps.h"

#include "services/segments/SegmentController.h"

namespace carom {

void BuyerSegmentFollowUps::playerBecameBuyer() { SegmentController::setPlayerInSegment(PlayerSegment::buyer); }

}  // namespace carom
