/*
 * Reads one prize tier from a command line, with its reward pool starting at the third argument,
 * and draws random rewards from it.
 */
#include "meta/events/DailySeededTieredPrizeMeta.h"

#include <sstream>

#include "engine/collections/ListExtensions.h"
#include "engine/commands/Command.h"

namespace carom {

DailySeededTieredPrizeMeta::DailySeededTieredPrizeMeta(const Command& line)
    : tier(line[1].value_or("")), prizeCountToDrop(line.intForArg(2)) {
  std::istringstream pool(line.joinedArgs(3));
  for (std::string reward; pool >> reward;) prizePool.push_back(reward);
}

std::vector<std::string> DailySeededTieredPrizeMeta::dropPrizes() const {
  std::vector<std::string> left = prizePool;
  std::vector<std::string> drawn;
  // Draws come out of a copy, so the pool stays whole for the next call. A count of 3 over a pool
  // of 2 gives 2 rewards.
  while (static_cast<int>(drawn.size()) < prizeCountToDrop && !left.empty()) {
    drawn.push_back(ListExtensions::PopRandom(left));
  }
  return drawn;
}

}  // namespace carom
