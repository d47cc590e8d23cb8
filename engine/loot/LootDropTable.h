#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loot/LootEntry.h"

namespace carom {

// A weighted random choice of a text key, drawn plainly (with replacement) or as a bag (without
// replacement until empty). Chances are single-precision shares of the point total, and every
// random fraction comes from KuldraRandom.value, so seeded draws repeat exactly. Main thread only.
class LootDropTable {
 public:
  using Entry = std::shared_ptr<LootEntry>;

  // Each recomputes the chances (zero chances kept).
  void addEntry(Entry entry);
  void addEntry(std::string key, std::int32_t points);
  // Shares the other table's entries; nothing for a missing table.
  void addEntries(const LootDropTable* otherTable, bool resetBagNow);

  void recalculatePercentages(bool removeZeroWeighted);
  // Refills the bag from the table and forgets the last plain pick.
  void resetBag();

  // The key list, recomputed first when dirty. The flag does not filter: to leave zero chances out,
  // call recalculatePercentages(true) first.
  const std::vector<std::string>& allEntries(bool includeZeroWeights = true);
  std::size_t Count();
  bool tableIsEmpty() const;
  bool bagIsEmpty() const { return bagEntries_.empty(); }

  // Exact, case-sensitive key matches.
  void removeEntriesFromTable(const std::vector<std::string>& keys);
  void removeEntriesFromBag(const std::vector<std::string>& keys);
  std::vector<std::string> remainingBagEntries() const;

  // "" for an empty table, without a draw. With repickIfSameAsLast a repeat of the last plain pick
  // is drawn once more, and the second result stands.
  std::string dropLoot(bool repickIfSameAsLast);
  // "" for an empty table; a bag of one entry hands it out without a draw.
  std::string dropLootFromBag();

  // Case-insensitive key matches.
  std::int32_t weightForEntry(std::string_view key) const;
  void updateEntry(std::string_view key, std::int32_t newPoints);

  // ["a":1,"b":3]
  std::string ToString() const;

  std::int32_t totalPoints() const { return totalPoints_; }
  const std::vector<Entry>& entries() const { return entries_; }
  const std::optional<std::string>& lastPick() const { return lastPick_; }
  bool tableIsDirty() const { return tableIsDirty_; }

 private:
  const LootEntry& pickEntry(float r);
  void rebuildRunningSums();
  void changed();

  std::int32_t totalPoints_ = 0;
  std::vector<Entry> entries_;
  bool tableIsDirty_ = true;
  std::vector<Entry> bagEntries_;
  std::vector<std::string> lootList_;
  std::optional<std::string> lastPick_;

  // The running sums of the plain draw, kept between draws. Shared entries can have their chances
  // rewritten by another table, so the sums hold only while no chance anywhere has been written.
  std::vector<float> runningSums_;
  bool sumsAscending_ = false;
  std::uint64_t sumsChanceWrites_ = ~std::uint64_t{0};
};

}  // namespace carom
