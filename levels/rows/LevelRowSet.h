#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "levels/rows/LevelRowMeta.h"

namespace carom {

// The rows of one level set, kept in ascending row index.
class LevelRowSet {
 public:
  // Replaces the row with the same index, else inserts it in index order.
  void updateRow(std::shared_ptr<LevelRowMeta> row);
  // The row with index i, else the row in force at i (the last one below it), else the first;
  // none for an empty set.
  std::shared_ptr<LevelRowMeta> rowAtIndex(std::int32_t i) const;
  // Removes the first row with that index and closes the gap in the indexes after it.
  void removeRow(const LevelRowMeta& row);
  std::int32_t maxRowIndex() const { return rows.empty() ? 0 : rows.back()->rowIndex; }
  void reset() { rows.clear(); }

  std::vector<std::shared_ptr<LevelRowMeta>> rows;
};

}  // namespace carom
