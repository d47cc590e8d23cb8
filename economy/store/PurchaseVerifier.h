#pragma once

#include <string_view>

#include "platform/services/PurchaseService.h"
#include "engine/slots/ServiceSlot.h"

namespace carom {

// Checks a store's receipt before its purchase is granted and confirmed: the place for a platform
// signature check or a server-side validation. The neutral form accepts every receipt (the local
// store signs nothing) and says once that it stands in. Main thread only.
class PurchaseVerifier : public ServiceSlot<PurchaseVerifier> {
 public:
  virtual ~PurchaseVerifier() = default;
  virtual bool verify(std::string_view itemID, const StorePurchase& purchase);
};

}  // namespace carom
