/*
 * Groups weighted loot entries under integer thresholds and picks the table that serves a value.
 * The thresholds are sorted lazily, at the first lookup after a new one was added.
 */
#include "engine/loot/LootDropTableChunkHolder.h"

#include <algorithm>

namespace carom {

void LootDropTableChunkHolder::addEntry(std::string key, std::int32_t points, std::int32_t chunkValue) {
  auto& table = chunkMap_[chunkValue];
  if (!table) {
    table = std::make_shared<LootDropTable>();
    chunkValues_.push_back(chunkValue);
    dirty_ = true;
  }
  table->addEntry(std::move(key), points);
}

std::shared_ptr<LootDropTable> LootDropTableChunkHolder::tableForValue(std::int32_t value) {
  if (chunkValues_.empty()) return nullptr;
  if (dirty_) sortValues();
  // With chunks 5, 10 and 20, the value 7 finds 10, 10 finds itself, and 25 runs past the end and
  // takes 20.
  const auto found = std::lower_bound(chunkValues_.begin(), chunkValues_.end(), value);
  return chunkMap_.at(found == chunkValues_.end() ? chunkValues_.back() : *found);
}

void LootDropTableChunkHolder::sortValues() {
  std::sort(chunkValues_.begin(), chunkValues_.end());
  dirty_ = false;
}

}  // namespace carom
