/*
 * Compares a score with a level's star thresholds, once as a whole count and once as a fraction
 * for the thermometer. Both results have a floor of one star, so the caller learns of a missed
 * first star through reachedFirstStar.
 */
#include "screens/levelsuccess/StarFill.h"

#include <algorithm>

#include "levels/catalogue/LevelMeta.h"

namespace carom {

int StarFill::starCountThisAttempt(const LevelMeta& level, int score) {
  int stars = 0;
  for (int n = 1; n <= kStars; ++n) {
    if (level.scoreNeededForStar(n) <= score) ++stars;
  }
  return std::max(stars, 1);
}

float StarFill::fillTarget(const LevelMeta& level, int score, bool* reachedFirstStar) {
  constexpr float third = 1.0f / kStars;
  int reached = 0;
  while (reached < kStars && score >= level.scoreNeededForStar(reached + 1)) ++reached;
  if (reachedFirstStar) *reachedFirstStar = reached > 0;
  if (reached == 0) return third;
  if (reached == kStars) return 1.0f;
  const float below = static_cast<float>(level.scoreNeededForStar(reached));
  const float above = static_cast<float>(level.scoreNeededForStar(reached + 1));
  // Two stars on the same threshold leave no band between them: the band counts as complete.
  const float part = above > below ? (static_cast<float>(score) - below) / (above - below) : 1.0f;
  // With thresholds 1000, 2000 and 4000, a score of 3000 reaches two stars and half the last band:
  // 0.667 + 0.333 * 0.5 = 0.833.
  return std::clamp(reached * third + third * part, 0.0f, 1.0f);
}

}  // namespace carom
