/*
 * Turns the backend's answer into bounded grants and then into reward strings for the reveals.
 * fromData walks the data array, adding up coins, keeping the highest level and collecting valid
 * items; malformed parts are skipped without discarding the rest. rewardBatches relies on the
 * checks made there, since it parses item counts again and joins ids and counts with a colon.
 */
#include "services/redeem/RedeemGrants.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

namespace carom {
namespace {

using nlohmann::json;

// Held in 64 bits although the limit is the 32-bit maximum, so adding two bounded amounts can't
// overflow before the clamp.
constexpr std::int64_t kMaxCoins = std::numeric_limits<std::int32_t>::max();

bool isAcceptedType(const std::string& type) {
  return std::ranges::any_of(RedeemGrants::kAcceptedTypes, [&](const char* accepted) { return type == accepted; });
}

// The whole text must be a number from 1 to kMaxItemCount: "3" gives 3, while "3x", "+3", "0" and
// an empty text give none.
std::optional<std::int64_t> positiveCount(const std::string& text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > RedeemGrants::kMaxItemCount) {
    return std::nullopt;
  }
  return value;
}

void collectItems(const json& list, std::vector<RedeemItem>& items) {
  if (!list.is_array()) return;
  for (const json& entry : list) {
    if (!entry.is_object() || !entry.contains("itemID") || !entry.contains("itemType") || !entry.contains("itemArgs")) {
      continue;
    }
    const json& id = entry["itemID"];
    const json& type = entry["itemType"];
    const json& count = entry["itemArgs"];
    if (!id.is_string() || !type.is_string() || !count.is_string()) continue;
    const std::string typeText = type.get<std::string>();
    if (!isAcceptedType(typeText) || !RedeemGrants::isSafeItemId(id.get<std::string>())) continue;
    // These types are granted once whatever count is sent, so a count that doesn't parse is no
    // reason to drop them.
    const bool single = typeText == "pattern" || typeText == "sticker";
    const std::optional<std::int64_t> amount = positiveCount(count.get<std::string>());
    if (!single && !amount) continue;
    // Writing the parsed number back normalises the text, so "007" is stored as "7" and std::stoll
    // in rewardBatches can rely on it.
    items.push_back({id.get<std::string>(), typeText, single ? "1" : std::to_string(*amount)});
  }
}

}  // namespace

// The character set leaves out the colon, which separates id and count in a reward string.
bool RedeemGrants::isSafeItemId(const std::string& id) {
  if (id.empty() || id.size() > kMaxIdLength) return false;
  return std::ranges::all_of(id, [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

// Reads a number or numeric text, bounded to plus or minus kMaxCoins. Fractions are cut towards
// zero, so 2.9 gives 2. Text must be a number to its last character: "12" gives 12 and "12a" gives
// 0. Other kinds, booleans included, give 0.
std::int64_t RedeemGrants::integerOf(const json& value) {
  if (value.is_number_integer()) {
    if (value.is_number_unsigned()) {
      // Bounded while still unsigned, because a value above the signed 64-bit range would turn
      // negative in the cast.
      return static_cast<std::int64_t>(std::min<std::uint64_t>(value.get<std::uint64_t>(), kMaxCoins));
    }
    return std::clamp<std::int64_t>(value.get<std::int64_t>(), -kMaxCoins, kMaxCoins);
  }
  if (value.is_number_float()) {
    const double number = value.get<double>();
    // Converting an infinite or undefined number to an integer has no defined result, so it is
    // caught first.
    if (!std::isfinite(number)) return 0;
    return static_cast<std::int64_t>(std::clamp<double>(std::trunc(number), -kMaxCoins, kMaxCoins));
  }
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return std::clamp<std::int64_t>(number, -kMaxCoins, kMaxCoins);
  }
  return 0;
}

RedeemGrants RedeemGrants::fromData(const json& data) {
  RedeemGrants grants;
  if (!data.is_array()) return grants;
  for (const json& entry : data) {
    if (!entry.is_object()) continue;
    if (const auto items = entry.find("items"); items != entry.end()) collectItems(*items, grants.items);
    if (const auto coins = entry.find("currency"); coins != entry.end()) {
      // A negative amount lowers the total, and the sum is clamped after each entry, so the order
      // of entries can matter near the limits.
      grants.coins = std::clamp<std::int64_t>(grants.coins + integerOf(*coins), -kMaxCoins, kMaxCoins);
    }
    if (const auto levels = entry.find("levels"); levels != entry.end()) {
      // Levels don't add up: entries of 10 and 25 give 25. integerOf keeps the value within the
      // range of int.
      grants.levels = static_cast<int>(std::max<std::int64_t>(grants.levels, integerOf(*levels)));
    }
    if (const auto adFree = entry.find("adfree"); adFree != entry.end() && integerOf(*adFree) == 1) {
      grants.adFree = true;
    }
  }
  return grants;
}

// Coins come first, and only when the total is positive. Two items "hint" with counts 2 and 3
// become "hint:5", while a repeated pattern or sticker keeps the count of its first entry.
std::vector<std::vector<std::string>> RedeemGrants::rewardBatches() const {
  std::vector<std::string> rewards;
  if (coins > 0) rewards.push_back("coins:" + std::to_string(coins));
  // Equal ids are merged so the fewest reveals are needed; the first one's place is kept.
  std::vector<std::pair<std::string, std::int64_t>> merged;
  for (const RedeemItem& item : items) {
    const std::int64_t count = std::stoll(item.itemCount);
    const auto same = std::ranges::find(merged, item.itemID, &std::pair<std::string, std::int64_t>::first);
    if (same == merged.end()) {
      merged.emplace_back(item.itemID, count);
    } else if (item.itemType != "pattern" && item.itemType != "sticker") {
      same->second = std::min(same->second + count, kMaxCoins);
    }
  }
  for (const auto& [id, count] : merged) rewards.push_back(id + ":" + std::to_string(count));
  std::vector<std::vector<std::string>> batches;
  // The last batch takes what is left: seven rewards at three per reveal would give 3, 3 and 1. No
  // rewards give no batches.
  for (std::size_t at = 0; at < rewards.size(); at += kRewardsPerReveal) {
    const std::size_t end = std::min(rewards.size(), at + kRewardsPerReveal);
    batches.emplace_back(rewards.begin() + static_cast<std::ptrdiff_t>(at), rewards.begin() + static_cast<std::ptrdiff_t>(end));
  }
  return batches;
}

}  // namespace carom
