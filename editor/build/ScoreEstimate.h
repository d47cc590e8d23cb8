#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace carom {

class ProceduralLevelFactory;

// The score a level's sets give at the least, over 50 builds: their floored mean and their
// highest. Each build draws random multipliers; the draws are seeded from the level's id, so one
// level always shows one estimate.
struct ScoreEstimate {
  static constexpr int kRuns = 50;
  std::int32_t average = -1;
  std::int32_t highestMin = -1;

  static ScoreEstimate compute(ProceduralLevelFactory& board, const std::vector<std::string>& levelSetList,
                               std::int32_t hpOffset, std::string_view seed);
};

}  // namespace carom
