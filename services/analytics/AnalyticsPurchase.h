#pragma once

#include <string>

namespace carom {

// A purchase as the purchase service reported it, handed to the purchase events by the store.
struct AnalyticsPurchase {
  std::string productID;
  std::string transactionID;
  double localizedPrice = 0.0;
  std::string isoCurrencyCode;
  // The store's receipt text as delivered; it goes to the transaction report, never into an event.
  std::string receipt;
};

}  // namespace carom
