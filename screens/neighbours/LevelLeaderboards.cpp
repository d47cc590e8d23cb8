#include "screens/neighbours/LevelLeaderboards.h"

namespace carom {

bool LevelLeaderboards::IsGameSparksEnabled() { return false; }
bool LevelLeaderboards::IsLoggedIn() { return false; }
std::string LevelLeaderboards::GetLoginButtonIcon() { return "screens_login"; }

void LevelLeaderboards::TryGetHighScores(const std::string&, int, int, bool, Answer answer) {
  if (answer) answer(std::nullopt);
}

void LevelLeaderboards::TryPostHighScore(const std::string&, int, int, Done done) {
  if (done) done(false);
}

void LevelLeaderboards::TryPostHighLevel(const std::string&, int) {}

void LevelLeaderboards::ConnectToGameSparksWithBestAuth(bool, Done done) {
  if (done) done(false);
}

}  // namespace carom
