#pragma once

#include <functional>
#include <vector>

#include "engine/slots/ServiceSlot.h"
#include "services/backend/GameSparksScoreEntry.h"

namespace carom {

// What the daily seeded screens ask of the backend, for the daily type "seeded": post today's
// score, read today's standings in the player's tier, read the player's tier on a day. The neutral
// form is the backend client itself, which answers at once with failure, an empty list or tier 0
// while the player is logged out; tests install answers of their own. Main thread only.
class DailyScores : public ServiceSlot<DailyScores> {
 public:
  using Posted = std::function<void(bool success)>;
  using Standings = std::function<void(std::vector<GameSparksScoreEntry> entries)>;
  using Tier = std::function<void(int tier)>;

  static constexpr const char* kDailyType = "seeded";

  virtual ~DailyScores() = default;
  virtual bool isLoggedIn();
  virtual void postScore(int score, Posted completion);
  virtual void todaysStandings(int entryCount, bool addPlayerIfMissing, Standings completion);
  virtual void highestTier(int day, Tier completion);
};

}  // namespace carom
