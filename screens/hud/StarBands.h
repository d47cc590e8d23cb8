#pragma once

#include <vector>

namespace carom {

// Where a score stands among a level's star thresholds T(1)..T(n): the stars passed (a score equal
// to a threshold passes it) and the progress within the band of the next star, 0..1. An empty or
// inverted band counts as complete, so equal thresholds never give a fill from nothing.
struct StarBands {
  int starsPassed = 0;
  float progress = 0.0f;
  bool allReached = false;

  static StarBands of(int score, const std::vector<int>& thresholds);
};

}  // namespace carom
