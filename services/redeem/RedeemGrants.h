#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace carom {

struct RedeemItem {
  std::string itemID;
  std::string itemType;
  std::string itemCount;
};

// What the "data" entries of a successful redeem answer grant, read defensively: the answer comes
// from the network, so ids and counts that could spell another reward are refused, and the coins
// add up in 64 bits and are clamped to what the wallet holds.
struct RedeemGrants {
  static constexpr const char* kAcceptedTypes[] = {"currency", "powerup",  "boost",        "ingredient",
                                                   "pattern",  "sticker",  "infinitelives"};
  static constexpr std::size_t kMaxIdLength = 64;
  static constexpr std::int64_t kMaxItemCount = 9999;
  // The reveal shows and grants at most this many rewards at a time.
  static constexpr std::size_t kRewardsPerReveal = 15;

  std::int64_t coins = 0;
  std::vector<RedeemItem> items;
  // The highest main-map level the progress is raised to; 0 for none.
  int levels = 0;
  bool adFree = false;

  static RedeemGrants fromData(const nlohmann::json& data);
  // "coins:<total>" when above 0, then each item's reward string, equal ids merged; split into
  // batches the reveal can show whole.
  std::vector<std::vector<std::string>> rewardBatches() const;

  static bool isSafeItemId(const std::string& id);
  // A whole number from a JSON number or text; 0 when it is neither.
  static std::int64_t integerOf(const nlohmann::json& value);
};

}  // namespace carom
