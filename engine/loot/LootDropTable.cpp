/*
 * Draws text keys at random in proportion to their points, from the whole table or from a bag that
 * shrinks with each draw. The table, its bag and other tables can share the same LootEntry
 * objects, so a chance written through one is seen by all. Edits adjust totalPoints_, and
 * recalculatePercentages then rewrites the chances and the key list; tableIsDirty_ marks that this
 * is still due. Plain draws search cached running sums, while bag draws work on the bag's own
 * entries.
 */
#include "engine/loot/LootDropTable.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/text/AsciiCase.h"
#include "engine/loot/LootWalk.h"
#include "engine/random/KuldraRandom.h"

namespace carom {

namespace {

bool listed(const std::vector<std::string>& keys, const std::string& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

void LootDropTable::addEntry(Entry entry) {
  // The points must be read before the move, which leaves entry null.
  totalPoints_ = LootWalk::addPoints(totalPoints_, entry->lootPoints);
  entries_.push_back(std::move(entry));
  // The bag is left alone, so a new entry can come out of it only after a refill.
  recalculatePercentages(false);
}

void LootDropTable::addEntry(std::string key, std::int32_t points) {
  addEntry(std::make_shared<LootEntry>(std::move(key), points));
}

void LootDropTable::addEntries(const LootDropTable* otherTable, bool resetBagNow) {
  if (otherTable == nullptr) return;
  for (const auto& entry : otherTable->entries_) {
    totalPoints_ = LootWalk::addPoints(totalPoints_, entry->lootPoints);
    entries_.push_back(entry);
  }
  recalculatePercentages(false);
  if (resetBagNow) resetBag();
}

void LootDropTable::recalculatePercentages(bool removeZeroWeighted) {
  lootList_.clear();
  for (const auto& entry : entries_) {
    entry->calculateChanceWithTotal(totalPoints_);
    // Only the key list loses a zero-chance entry; entries_ still holds it, and the next
    // recalculation with false lists it again.
    if (!(removeZeroWeighted && entry->isZeroChance())) lootList_.push_back(entry->lootKey);
  }
  tableIsDirty_ = false;
}

void LootDropTable::resetBag() {
  bagEntries_ = entries_;
  if (!entries_.empty()) tableIsDirty_ = true;
  lastPick_.reset();
}

const std::vector<std::string>& LootDropTable::allEntries(bool) {
  if (tableIsDirty_) recalculatePercentages(false);
  return lootList_;
}

std::size_t LootDropTable::Count() { return allEntries().size(); }

// Goes by chances, not by entry count: a table holding only zero-weight entries counts as empty
// here, although dropLoot still draws from it.
bool LootDropTable::tableIsEmpty() const {
  return std::none_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e->chance() > 0.0f; });
}

void LootDropTable::removeEntriesFromTable(const std::vector<std::string>& keys) {
  // Walking backwards keeps the indexes still to be visited valid after an erase.
  for (auto i = entries_.size(); i-- > 0;) {
    if (!listed(keys, entries_[i]->lootKey)) continue;
    totalPoints_ = LootWalk::subtractPoints(totalPoints_, entries_[i]->lootPoints);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // The remaining entries keep their old chances until the next plain draw or key list recomputes
  // them from the reduced total.
  changed();
}

void LootDropTable::removeEntriesFromBag(const std::vector<std::string>& keys) {
  for (auto i = bagEntries_.size(); i-- > 0;) {
    if (listed(keys, bagEntries_[i]->lootKey)) bagEntries_.erase(bagEntries_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

std::vector<std::string> LootDropTable::remainingBagEntries() const {
  std::vector<std::string> keys;
  keys.reserve(bagEntries_.size());
  for (const auto& entry : bagEntries_) keys.push_back(entry->lootKey);
  return keys;
}

std::string LootDropTable::dropLoot(bool repickIfSameAsLast) {
  if (entries_.empty()) return "";
  if (tableIsDirty_) recalculatePercentages(false);
  const LootEntry* pick = &pickEntry(KuldraRandom::value());
  // lastPick_ is unset before the first plain draw and after resetBag, so no repick happens then;
  // bag draws never set it.
  if (repickIfSameAsLast && lastPick_ && pick->lootKey == *lastPick_) pick = &pickEntry(KuldraRandom::value());
  lastPick_ = pick->lootKey;
  return pick->lootKey;
}

std::string LootDropTable::dropLootFromBag() {
  if (entries_.empty()) return "";
  if (bagEntries_.empty()) bagEntries_ = entries_;
  if (bagEntries_.size() == 1) {
    std::string key = bagEntries_.front()->lootKey;
    bagEntries_.clear();
    return key;
  }
  // The bag points at the table's own entries, so the next dropLoot or allEntries must restore the
  // chances to shares of the whole table.
  tableIsDirty_ = true;
  LootWalk::shareOutBag(bagEntries_);
  const std::size_t index = LootWalk::bagPick(bagEntries_, KuldraRandom::value());
  std::string key = bagEntries_[index]->lootKey;
  bagEntries_.erase(bagEntries_.begin() + static_cast<std::ptrdiff_t>(index));
  return key;
}

std::int32_t LootDropTable::weightForEntry(std::string_view key) const {
  for (const auto& entry : entries_) {
    if (AsciiCase::equal(entry->lootKey, key)) return entry->lootPoints;
  }
  return 0;
}

void LootDropTable::updateEntry(std::string_view key, std::int32_t newPoints) {
  for (const auto& entry : entries_) {
    if (!AsciiCase::equal(entry->lootKey, key)) continue;
    // The old points leave the total before they are overwritten: raising 3 to 5 in a total of 4
    // goes through 1 to 6.
    totalPoints_ = LootWalk::subtractPoints(totalPoints_, entry->lootPoints);
    entry->lootPoints = newPoints;
    totalPoints_ = LootWalk::addPoints(totalPoints_, newPoints);
    changed();
    recalculatePercentages(false);
    return;
  }
  addEntry(std::string(key), newPoints);
}

std::string LootDropTable::ToString() const {
  std::string text = "[";
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (i > 0) text += ',';
    text += fmt::format("\"{}\":{}", entries_[i]->lootKey, entries_[i]->lootPoints);
  }
  return text + "]";
}

const LootEntry& LootDropTable::pickEntry(float r) {
  // The write counter catches chances rewritten through another table, and the size test catches
  // sums emptied by changed().
  if (sumsChanceWrites_ != LootEntry::chanceWrites || runningSums_.size() != entries_.size()) rebuildRunningSums();
  if (!sumsAscending_) return *entries_[LootWalk::plainPick(entries_, r)];
  // Ascending sums: the first sum ≥ r is the same entry the walk would stop at.
  const auto found = std::lower_bound(runningSums_.begin(), runningSums_.end(), r);
  // With chances 0.25 and 0.75 the sums are 0.25 and 1.0, so 0.25 picks the first entry and 0.3
  // the second. Rounding can leave the last sum below r; the last entry is then taken.
  const auto index = found == runningSums_.end() ? entries_.size() - 1 : static_cast<std::size_t>(found - runningSums_.begin());
  return *entries_[index];
}

void LootDropTable::rebuildRunningSums() {
  runningSums_.resize(entries_.size());
  sumsAscending_ = true;
  float sum = 0.0f;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const float chance = entries_[i]->chance();
    // Negative or undefined chances (a zero or negative total) break the ordering a search needs.
    if (!(chance >= 0.0f)) sumsAscending_ = false;
    sum += chance;
    runningSums_[i] = sum;
  }
  sumsChanceWrites_ = LootEntry::chanceWrites;
}

void LootDropTable::changed() {
  tableIsDirty_ = true;
  runningSums_.clear();
}

}  // namespace carom
