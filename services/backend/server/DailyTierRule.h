#pragma once

#include <cstdint>

namespace carom {

// Which tier of a day's board a daily score reaches: no tier for no score, then one tier more for
// each threshold the score reaches. The daily seeded level's three stars lie at 600, 1,000 and
// 1,400 points, so tier 3 asks for a three-star run and tiers 4 and 5 for far better ones.
struct DailyTierRule {
  static constexpr std::int64_t kThresholds[] = {1, 1000, 1400, 2000, 3000};

  static int tierForScore(std::int64_t score) {
    int tier = 0;
    for (const std::int64_t threshold : kThresholds) {
      if (score >= threshold) ++tier;
    }
    return tier;
  }
};

}  // namespace carom
