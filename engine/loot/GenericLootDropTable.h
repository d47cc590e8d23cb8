#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/loot/LootWalk.h"
#include "engine/random/KuldraRandom.h"

namespace carom {

// One weighted object of a GenericLootDropTable. T is a reference type (a pointer or shared
// pointer); "none" is T{}.
template <class T>
class GenericLootEntry {
 public:
  GenericLootEntry(T object, std::int32_t points) : lootObject(std::move(object)), lootPoints(points) {}

  void calculateChanceWithTotal(std::int32_t total) {
    chance_ = static_cast<float>(lootPoints) / static_cast<float>(total);
  }
  float chance() const { return chance_; }

  T lootObject;
  std::int32_t lootPoints = 0;

 private:
  float chance_ = 0.0f;
};

// The loot table over object references: the same chances, draws and comparison rules as
// LootDropTable, with picks compared by identity. Main thread only.
template <class T>
class GenericLootDropTable {
 public:
  using Entry = std::shared_ptr<GenericLootEntry<T>>;

  void clear() {
    entries_.clear();
    bagEntries_.clear();
    totalPoints_ = 0;
    tableIsDirty_ = true;
  }

  void addEntry(Entry entry) {
    totalPoints_ = LootWalk::addPoints(totalPoints_, entry->lootPoints);
    entries_.push_back(std::move(entry));
    recalculatePercentages();
  }
  void addEntry(T object, std::int32_t points) {
    addEntry(std::make_shared<GenericLootEntry<T>>(std::move(object), points));
  }

  void recalculatePercentages() {
    lootList_.clear();
    for (const auto& entry : entries_) {
      entry->calculateChanceWithTotal(totalPoints_);
      lootList_.push_back(entry->lootObject);
    }
    tableIsDirty_ = false;
  }

  const std::vector<T>& allEntries() {
    if (tableIsDirty_) recalculatePercentages();
    return lootList_;
  }

  // Unlike the text table, the bag refill neither dirties the table nor forgets the last pick.
  void resetBag() { bagEntries_ = entries_; }

  bool tableIsEmpty() const { return entries_.empty(); }
  bool bagIsEmpty() const { return bagEntries_.empty(); }

  void removeEntriesFromBag(const std::vector<T>& objects) {
    for (auto i = bagEntries_.size(); i-- > 0;) {
      if (std::find(objects.begin(), objects.end(), bagEntries_[i]->lootObject) != objects.end()) {
        bagEntries_.erase(bagEntries_.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  }

  std::vector<T> remainingBagEntries() const {
    std::vector<T> objects;
    objects.reserve(bagEntries_.size());
    for (const auto& entry : bagEntries_) objects.push_back(entry->lootObject);
    return objects;
  }

  // None for an empty table, without a draw. The repick compares identities, so a none pick
  // repeats a none last pick too (the last pick starts as none).
  T dropLoot(bool repickIfSameAsLast) {
    if (entries_.empty()) return T{};
    if (tableIsDirty_) recalculatePercentages();
    const Entry* pick = &entries_[LootWalk::plainPick(entries_, KuldraRandom::value())];
    if (repickIfSameAsLast && (*pick)->lootObject == lastPick_) {
      pick = &entries_[LootWalk::plainPick(entries_, KuldraRandom::value())];
    }
    lastPick_ = (*pick)->lootObject;
    return lastPick_;
  }

  T dropLootFromBag() {
    if (entries_.empty()) return T{};
    if (bagEntries_.empty()) bagEntries_ = entries_;
    if (bagEntries_.size() == 1) {
      T object = bagEntries_.front()->lootObject;
      bagEntries_.clear();
      return object;
    }
    tableIsDirty_ = true;
    LootWalk::shareOutBag(bagEntries_);
    const std::size_t index = LootWalk::bagPick(bagEntries_, KuldraRandom::value());
    T object = bagEntries_[index]->lootObject;
    bagEntries_.erase(bagEntries_.begin() + static_cast<std::ptrdiff_t>(index));
    return object;
  }

  std::int32_t totalPoints() const { return totalPoints_; }
  const std::vector<Entry>& entries() const { return entries_; }
  const T& lastPick() const { return lastPick_; }

 private:
  std::int32_t totalPoints_ = 0;
  std::vector<Entry> entries_;
  bool tableIsDirty_ = true;
  std::vector<Entry> bagEntries_;
  std::vector<T> lootList_;
  T lastPick_{};
};

}  // namespace carom
