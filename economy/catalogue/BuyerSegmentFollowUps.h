#pragma once

#include "economy/catalogue/PurchaseFollowUps.h"
#include "engine/slots/ServiceSlot.h"
#include "platform/core/Component.h"

namespace carom {

// Puts the player in the buyer segment after every successful purchase. Installs itself as the
// purchase follow-ups while it lives; the special offers' side stays neutral.
class BuyerSegmentFollowUps : public Component, public PurchaseFollowUps {
 public:
  void playerBecameBuyer() override;

 protected:
  void awake() override { slot_ = PurchaseFollowUps::install(*this); }

 private:
  SlotHandle slot_;
};

}  // namespace carom
