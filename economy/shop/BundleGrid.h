#pragma once

namespace carom {

// How a shop entry lays out its reward rows: 1 column for up to 3 rows, 2 for up to 6, 3 beyond;
// cells 300 high split between the columns; a lone reward of a bundle drawn half as large again.
struct BundleGrid {
  int columns = 1;
  float cellWidth = 0.0f;
  float cellHeight = 0.0f;
  int fontSize = 0;
  float rowScale = 1.0f;

  // `standard` and `medium` are the entry's largest amount sizes for 3 columns and for fewer.
  static BundleGrid forRows(int rows, bool coinsOnly, int standard, int medium);
};

}  // namespace carom
