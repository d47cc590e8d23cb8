#pragma once

#include <string>
#include <string_view>

namespace carom {

// The receipt and signature a store's purchase receipt carries. Google Play wraps them as JSON
// ("Payload" holding a JSON text with "json" and "signature"); other stores hand over the receipt
// whole, unsigned. Anything unreadable gives empty texts.
struct PurchaseReceipt {
  std::string receipt;
  std::string signature;

  static PurchaseReceipt fromStoreReceipt(std::string_view storeReceipt, bool googlePlay);
};

}  // namespace carom
