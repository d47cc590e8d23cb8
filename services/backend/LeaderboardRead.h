#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "services/backend/BackendSdk.h"
#include "services/backend/GameSparksScoreEntry.h"

namespace carom {

// One read of a leaderboard for the screens: the top rows with a score and a rank, then, when the
// player is not among them, the player's own row in place of the last one, and failing that the
// no-score row when asked. The completion runs once, on a later frame. Main thread only.
class LeaderboardRead {
 public:
  using Send = std::function<void(const std::string& path, const nlohmann::json& body, BackendSdk::Answer answer)>;
  using Completion = std::function<void(std::vector<GameSparksScoreEntry>)>;

  struct Family {
    // The names the log gives the two requests.
    std::string requestName;
    std::string ownRowRequestName;
    // The rows' own field: "SCORE" or "LEVEL".
    std::string field;
    bool social = false;
    bool addsNoScoreRow = true;
    // The daily family's tier, given to the player's own row.
    std::optional<int> tier;
  };

  static void start(Send send, Family family, const std::string& shortCode, int entryCount, bool addPlayerIfMissing,
                    Completion completion);
};

}  // namespace carom
