#pragma once

#include <string_view>

#include "engine/slots/ServiceSlot.h"

namespace carom {

// What the advert controller asks of the item catalogue: whether the player owns a durable item,
// how much they have spent, and the grant of a durable item. The catalogue installs its own; the
// neutral form owns nothing, has spent nothing and grants nothing.
class AdvertPurchases : public ServiceSlot<AdvertPurchases> {
 public:
  virtual ~AdvertPurchases() = default;
  virtual bool durableIsOwned(std::string_view itemID);
  // In the store's local prices.
  virtual double totalSpendInLocalizedPrice();
  virtual void unlockDurableItem(std::string_view itemID);
};

}  // namespace carom
