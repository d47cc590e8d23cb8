#pragma once

#include <string>
#include <string_view>

namespace carom {

// The store transactions the game has granted but the store may not yet know are finished, kept
// under "iaptx" so a transaction handed over again after a crash is confirmed without a second
// grant. Saved with the rest of the state; the catalogue's disk write after a success carries it.
// Main thread only.
class DeliveredPurchases {
 public:
  static constexpr const char* kStateKey = "iaptx";

  static bool contains(std::string_view transactionID);
  static void add(const std::string& transactionID);
  static void remove(std::string_view transactionID);
};

}  // namespace carom
