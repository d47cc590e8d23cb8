#pragma once

namespace carom {

// Where a sorting layer and order put a draw among the world's draws.
struct DrawKey {
  int sortingLayer = 0;
  int order = 0;
};

}  // namespace carom
