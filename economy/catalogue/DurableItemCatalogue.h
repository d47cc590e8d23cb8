#pragma once

#include <string_view>

#include "engine/slots/ServiceSlot.h"

namespace carom {

// What the hearts ask of the item catalogue: whether an item id is defined and whether the player
// owns a durable item. The catalogue installs itself; the neutral form knows no items. Ids compare
// without regard to case. Main thread only.
class DurableItemCatalogue : public ServiceSlot<DurableItemCatalogue> {
 public:
  virtual ~DurableItemCatalogue() = default;
  virtual bool itemIsDefined(std::string_view itemID);
  virtual bool durableIsOwned(std::string_view itemID);
};

}  // namespace carom
