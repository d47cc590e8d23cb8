/*
 * Keeps rows sorted by index through insertion, which the lookup and maxRowIndex depend on.
 */
#include "levels/rows/LevelRowSet.h"

#include <algorithm>

namespace carom {

void LevelRowSet::updateRow(std::shared_ptr<LevelRowMeta> row) {
  for (auto it = rows.begin(); it != rows.end(); ++it) {
    if ((*it)->rowIndex == row->rowIndex) {
      *it = std::move(row);
      return;
    }
    if ((*it)->rowIndex > row->rowIndex) {
      rows.insert(it, std::move(row));
      // Leaving at once is needed, since the insertion invalidates the iterator.
      return;
    }
  }
  rows.push_back(std::move(row));
}

std::shared_ptr<LevelRowMeta> LevelRowSet::rowAtIndex(std::int32_t i) const {
  if (rows.empty()) return nullptr;
  std::shared_ptr<LevelRowMeta> inForce;
  for (const auto& row : rows) {
    if (row->rowIndex == i) return row;
    // With rows 0, 5 and 9, index 7 yields row 5. The fallback to the first row applies only when
    // i lies below every index.
    if (row->rowIndex < i) inForce = row;
  }
  return inForce ? inForce : rows.front();
}

void LevelRowSet::removeRow(const LevelRowMeta& row) {
  const auto found = std::find_if(rows.begin(), rows.end(),
                                  [&](const std::shared_ptr<LevelRowMeta>& r) { return r->rowIndex == row.rowIndex; });
  if (found == rows.end()) return;
  // The shared row objects themselves are renumbered, so other holders see the new index.
  for (auto later = rows.erase(found); later != rows.end(); ++later) (*later)->rowIndex -= 1;
}

}  // namespace carom
