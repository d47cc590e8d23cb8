#include "economy/shop/BundleGrid.h"

namespace carom {

BundleGrid BundleGrid::forRows(int rows, bool coinsOnly, int standard, int medium) {
  BundleGrid grid;
  grid.columns = rows >= 7 ? 3 : rows >= 4 ? 2 : 1;
  if (coinsOnly) {
    grid.cellWidth = 300.0f;
    grid.fontSize = medium;
  } else if (rows < 3 && grid.columns == 1) {
    grid.cellWidth = 320.0f;
    grid.fontSize = medium;
  } else {
    grid.cellWidth = 225.0f;
    grid.fontSize = grid.columns == 3 ? standard : medium;
  }
  grid.cellHeight = static_cast<float>(300 / grid.columns);
  grid.rowScale = rows == 1 && !coinsOnly ? 1.5f : 1.0f;
  return grid;
}

}  // namespace carom
