#pragma once

#include "screens/neighbours/LevelLeaderboards.h"

namespace carom {

// The level screens' leaderboards, read from and posted to the game's backend.
class BackendLevelLeaderboards : public LevelLeaderboards {
 public:
  bool IsGameSparksEnabled() override;
  bool IsLoggedIn() override;
  std::string GetLoginButtonIcon() override;
  void TryGetHighScores(const std::string& map, int level, int count, bool addPlayerIfMissing, Answer answer) override;
  void TryPostHighScore(const std::string& map, int level, int score, Done done) override;
  void TryPostHighLevel(const std::string& map, int level) override;
  void ConnectToGameSparksWithBestAuth(bool showWait, Done done) override;
};

}  // namespace carom
