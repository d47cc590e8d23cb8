/*
 * Puts the level screens' leaderboard interface over the static calls of GameSparksController.
 * Most calls pass straight through; the score query also turns the backend's entries into the
 * screens' own rows before it hands them on. The class adds no fields, so login state and pending
 * requests stay behind the controller.
 */
#include "app/BackendLevelLeaderboards.h"

#include "services/backend/GameSparksController.h"

namespace carom {

bool BackendLevelLeaderboards::IsGameSparksEnabled() { return GameSparksController::IsGameSparksEnabled(); }
bool BackendLevelLeaderboards::IsLoggedIn() { return GameSparksController::IsLoggedIn(); }
std::string BackendLevelLeaderboards::GetLoginButtonIcon() { return GameSparksController::GetLoginButtonIcon(); }

void BackendLevelLeaderboards::TryGetHighScores(const std::string& map, int level, int count, bool addPlayerIfMissing,
                                                Answer answer) {
  // With nobody to receive the scores, no request is sent; the callback below calls answer without
  // checking it again.
  if (!answer) return;
  // The lambda holds its own copy of answer, so a reply may come after this call has returned.
  GameSparksController::TryGetHighScores(map, level, count, addPlayerIfMissing,
                                         [answer](std::vector<GameSparksScoreEntry> entries) {
                                           std::vector<LeaderboardEntry> rows;
                                           for (const GameSparksScoreEntry& entry : entries) {
                                             rows.push_back(LevelLeaderboards::rowOf(entry));
                                           }
                                           // A reply without entries still reaches the caller, as
                                           // an empty list.
                                           answer(std::move(rows));
                                         });
}

void BackendLevelLeaderboards::TryPostHighScore(const std::string& map, int level, int score, Done done) {
  GameSparksController::TryPostHighScore(map, level, score, std::move(done));
}

void BackendLevelLeaderboards::TryPostHighLevel(const std::string& map, int level) {
  // The null callback means the outcome of this post is not reported to anyone.
  GameSparksController::TryPostHighLevel(map, level, nullptr);
}

void BackendLevelLeaderboards::ConnectToGameSparksWithBestAuth(bool showWait, Done done) {
  GameSparksController::ConnectToGameSparksWithBestAuth(showWait, std::move(done));
}

}  // namespace carom
