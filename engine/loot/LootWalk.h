#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace carom {

// The shared arithmetic of the loot tables. Points add with 32-bit wrap-around rather than
// overflow; chances add up in single precision, in entry order.
struct LootWalk {
  static std::int32_t addPoints(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
  }

  static std::int32_t subtractPoints(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
  }

  // Plain draw: the first entry whose running sum reaches r (r ≤ sum); the last when none does.
  template <class Entry>
  static std::size_t plainPick(const std::vector<Entry>& entries, float r) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      sum += entries[i]->chance();
      if (r <= sum) return i;
    }
    return entries.size() - 1;
  }

  // Bag draw: the first entry whose running sum passes r (r < sum); the last when none does.
  template <class Entry>
  static std::size_t bagPick(const std::vector<Entry>& entries, float r) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      sum += entries[i]->chance();
      if (r < sum) return i;
    }
    return entries.size() - 1;
  }

  // Shares of the bag's own point sum, written into the (shared) entries.
  template <class Entry>
  static void shareOutBag(const std::vector<Entry>& bag) {
    std::int32_t sum = 0;
    for (const auto& entry : bag) sum = addPoints(sum, entry->lootPoints);
    for (const auto& entry : bag) entry->calculateChanceWithTotal(sum);
  }
};

}  // namespace carom
