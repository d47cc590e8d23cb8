/*
 * Converts backend score rows for the screens and supplies the answers of a disabled backend.
 * Requests that take a callback still call it, before they return, so a waiting screen can carry
 * on.
 */
#include "screens/neighbours/LevelLeaderboards.h"

#include "services/backend/GameSparksScoreEntry.h"

namespace carom {

LeaderboardEntry LevelLeaderboards::rowOf(const GameSparksScoreEntry& entry) {
  const auto social = entry.ExternalIds.is_object() ? entry.ExternalIds.find("FB") : entry.ExternalIds.end();
  // The social id is taken only when it is a string; a missing entry, a number or a null gives an
  // empty SocialId instead of a failed conversion.
  const bool hasSocial = entry.ExternalIds.is_object() && social != entry.ExternalIds.end() && social->is_string();
  return LeaderboardEntry{.Rank = entry.Rank,
                          .Score = entry.Score,
                          .IsMe = entry.IsMe,
                          .name = entry.UserName,
                          .UserId = entry.UserId,
                          .SocialId = hasSocial ? social->get<std::string>() : std::string()};
}

bool LevelLeaderboards::IsGameSparksEnabled() { return false; }
bool LevelLeaderboards::IsLoggedIn() { return false; }
std::string LevelLeaderboards::GetLoginButtonIcon() { return "screens_login"; }

void LevelLeaderboards::TryGetHighScores(const std::string&, int, int, bool, Answer answer) {
  // No value says that there was no answer, which a caller can tell from an empty board.
  if (answer) answer(std::nullopt);
}

void LevelLeaderboards::TryPostHighScore(const std::string&, int, int, Done done) {
  if (done) done(false);
}

// There is no callback here, so the caller gets no sign that nothing was posted.
void LevelLeaderboards::TryPostHighLevel(const std::string&, int) {}

void LevelLeaderboards::ConnectToGameSparksWithBestAuth(bool, Done done) {
  if (done) done(false);
}

}  // namespace carom
