#pragma once

#include <string>
#include <vector>

namespace carom {

class Command;

// One prize tier of the daily seeded leaderboard, from a "defineLeaderboardPrizeTier" line:
// 1 the tier number as text (the key), 2 how many rewards a claim draws, 3 the pool of reward
// strings, space-separated.
class DailySeededTieredPrizeMeta {
 public:
  explicit DailySeededTieredPrizeMeta(const Command& line);

  // Up to `prizeCountToDrop` rewards drawn from the pool without replacement, through the shared
  // random (so a seed repeats them); fewer when the pool runs out.
  std::vector<std::string> dropPrizes() const;

  std::string tier;
  int prizeCountToDrop = 0;
  std::vector<std::string> prizePool;
};

}  // namespace carom
