#pragma once

#include <string_view>

#include "engine/slots/ServiceSlot.h"
#include "platform/core/Component.h"
#include "services/adverts/AdvertPurchases.h"

namespace carom {

// The advert controller's questions answered by the item catalogue: the no-adverts item, the
// player's spend and its grant. Sits beside the catalogue and installs itself while it lives.
class CatalogueAdvertPurchases : public Component, public AdvertPurchases {
 public:
  bool durableIsOwned(std::string_view itemID) override;
  double totalSpendInLocalizedPrice() override;
  void unlockDurableItem(std::string_view itemID) override;

 protected:
  void awake() override { slot_ = install(*this); }
  void onDestroy() override { slot_.reset(); }

 private:
  SlotHandle slot_;
};

}  // namespace carom
