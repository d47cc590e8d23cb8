/*
 * Finds the first threshold above the score and measures progress from the one before it. With
 * thresholds 100, 300 and 600, a score of 400 gives two stars and 100/300, about 0.33.
 */
#include "screens/hud/StarBands.h"

#include <algorithm>

namespace carom {

StarBands StarBands::of(int score, const std::vector<int>& thresholds) {
  int previous = 0;
  for (std::size_t k = 0; k < thresholds.size(); ++k) {
    const int threshold = thresholds[k];
    if (score < threshold) {
      const int band = threshold - previous;
      const float progress = band > 0 ? static_cast<float>(score - previous) / static_cast<float>(band) : 1.0f;
      return {static_cast<int>(k), std::clamp(progress, 0.0f, 1.0f), false};
    }
    previous = threshold;
  }
  // Also reached with no thresholds at all, which gives zero stars but a full band.
  return {static_cast<int>(thresholds.size()), 1.0f, true};
}

}  // namespace carom
