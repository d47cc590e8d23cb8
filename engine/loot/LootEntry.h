#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace carom {

// One weighted key of a loot table. Entries are shared between tables (and a table's bag), and
// the chance is whatever the table that computed it last wrote.
class LootEntry {
 public:
  LootEntry() = default;
  LootEntry(std::string key, std::int32_t points) : lootKey(std::move(key)), lootPoints(points) {}

  void calculateChanceWithTotal(std::int32_t total) {
    chance_ = static_cast<float>(lootPoints) / static_cast<float>(total);
    ++chanceWrites;
  }
  bool isZeroChance() const { return chance_ < 0.00001f; }
  float chance() const { return chance_; }

  std::string lootKey;
  std::int32_t lootPoints = 0;

  // Counts every chance written anywhere, so a table can tell whether its cached sums still hold.
  static inline std::uint64_t chanceWrites = 0;

 private:
  float chance_ = 0.0f;
};

}  // namespace carom
