#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace carom {

// What the player bought, kept under "eccnt" as: the number of owned durable ids, the ids, the
// number of purchased ids, one "id|count" each, and the total spent in local prices. Ids are lower
// case; on reading, empty durable ids and entries that do not split into two at "|" are skipped, a
// count that does not read is 0 and a missing total 0. Main thread only.
struct EconomyCounts {
  static constexpr const char* kStateKey = "eccnt";

  // Durable ids in the order they were acquired.
  std::vector<std::string> durables;
  // Purchase counts in the order the ids were first bought.
  std::vector<std::pair<std::string, int>> purchaseCounts;
  double totalSpendInLocalizedPrice = 0.0;

  static EconomyCounts load();
  static EconomyCounts parse(std::string_view storedText);
  // With `forceSaveToDisk`, the state store is written to disk at once.
  void save(bool forceSaveToDisk) const;

  bool ownsDurable(std::string_view loweredID) const;
  void addDurable(std::string_view loweredID);
  int purchaseCount(std::string_view loweredID) const;
  // One more purchase of the id; a price above 0 adds to the total.
  void countPurchase(std::string_view loweredID, double localizedPrice);

  // {"DurableItems":[...],"ConsumableItems":{...},"TotalSpendInLocalizedPrice":n}, no spaces.
  std::string purchaseHistoryJson() const;

 private:
  static EconomyCounts read(class GameStateList& list);
};

}  // namespace carom
