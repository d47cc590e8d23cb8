#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/loot/LootDropTable.h"

namespace carom {

// A set of loot tables indexed by integer thresholds, for drops that depend on a value such as a
// level number: a value is served by the smallest chunk at or above it.
class LootDropTableChunkHolder {
 public:
  void addEntry(std::string key, std::int32_t points, std::int32_t chunkValue);
  // The smallest chunk ≥ value, the largest chunk above every chunk, none without chunks.
  std::shared_ptr<LootDropTable> tableForValue(std::int32_t value);
  void sortValues();

  const std::vector<std::int32_t>& chunkValues() const { return chunkValues_; }

 private:
  std::vector<std::int32_t> chunkValues_;
  std::unordered_map<std::int32_t, std::shared_ptr<LootDropTable>> chunkMap_;
  bool dirty_ = true;
};

}  // namespace carom
