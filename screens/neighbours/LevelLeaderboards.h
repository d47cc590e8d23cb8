#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/slots/ServiceSlot.h"

namespace carom {

// One row of a per-level leaderboard.
struct LeaderboardEntry {
  int Rank = 0;
  int Score = 0;
  bool IsMe = false;
  std::string name;
  // The backend user id and the social network's id ("FB"), for the row's picture.
  std::string UserId;
  std::string SocialId;
};

struct GameSparksScoreEntry;

// What the level screens ask of the backend's per-level leaderboards. The neutral form is a
// disabled backend: nothing is read or posted, and completions run at once.
class LevelLeaderboards : public ServiceSlot<LevelLeaderboards> {
 public:
  using Answer = std::function<void(std::optional<std::vector<LeaderboardEntry>>)>;
  using Done = std::function<void(bool success)>;

  virtual ~LevelLeaderboards() = default;
  // The screens' row of one of the backend's rows.
  static LeaderboardEntry rowOf(const GameSparksScoreEntry& entry);
  virtual bool IsGameSparksEnabled();
  virtual bool IsLoggedIn();
  virtual std::string GetLoginButtonIcon();
  virtual void TryGetHighScores(const std::string& map, int level, int count, bool addPlayerIfMissing, Answer answer);
  virtual void TryPostHighScore(const std::string& map, int level, int score, Done done);
  virtual void TryPostHighLevel(const std::string& map, int level);
  virtual void ConnectToGameSparksWithBestAuth(bool showWait, Done done);
};

}  // namespace carom
