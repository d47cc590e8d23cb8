#pragma once

#include "engine/slots/ServiceSlot.h"

namespace carom {

// What a successful purchase tells its neighbours: the player segments (the player becomes a
// buyer) and the special offers (an offer counts as viewed today). They install themselves; the
// neutral form does nothing and says once that it stands in. Main thread only.
class PurchaseFollowUps : public ServiceSlot<PurchaseFollowUps> {
 public:
  virtual ~PurchaseFollowUps() = default;
  virtual void playerBecameBuyer();
  virtual void specialOfferWasViewed();
};

}  // namespace carom
