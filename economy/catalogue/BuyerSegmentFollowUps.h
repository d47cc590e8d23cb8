#pragma once

#include "economy/catalogue/PurchaseFollowUps.h"
#include "engine/slots/ServiceSlot.h"
#include "platform/core/Component.h"

namespace carom {

// Puts the player in the buyer segment after every successful purchase, and counts it as a view of
// the special offers. Installs itself as the purchase follow-ups while it lives.
class BuyerSegmentFollowUps : public Component, public PurchaseFollowUps {
 public:
  void playerBecameBuyer() override;
  void specialOfferWasViewed() override;

 protected:
  void awake() override { slot_ = PurchaseFollowUps::install(*this); }

 private:
  SlotHandle slot_;
};

}  // namespace carom
