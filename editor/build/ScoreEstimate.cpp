/*
 * Estimates a level's score by running the board's minimum score calculation kRuns times and
 * keeping the average, rounded down, and the highest result. The shared random generator is set
 * aside meanwhile and put back afterwards.
 */
#include "editor/build/ScoreEstimate.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/random/KuldraRandom.h"
#include "levels/board/ProceduralLevelFactory.h"

namespace carom {

ScoreEstimate ScoreEstimate::compute(ProceduralLevelFactory& board, const std::vector<std::string>& levelSetList,
                                     std::int32_t hpOffset, std::string_view seed) {
  ScoreEstimate estimate;
  // A generator of the estimate's own, so the game's draws go on as before.
  auto previous = std::move(KuldraRandom::generator);
  // Has to follow the move above, or the game's own generator would be replaced and lost.
  KuldraRandom::Init("score estimate " + std::string(seed));
  // 64 bits wide, so that adding up many 32-bit scores doesn't overflow.
  std::int64_t sum = 0;
  std::int32_t highest = 0;
  for (int run = 0; run < kRuns; ++run) {
    const std::int32_t score = board.calculateMinimumLevelScore(levelSetList, hpOffset);
    sum += score;
    highest = std::max(highest, score);
  }
  KuldraRandom::generator = std::move(previous);
  estimate.average = static_cast<std::int32_t>(std::floor(static_cast<double>(sum) / kRuns));
  estimate.highestMin = highest;
  return estimate;
}

}  // namespace carom
