/*
 * Hands the daily requests to the backend client, adding the daily type to the three score and
 * tier calls; each completion is moved along, so the client alone decides when and how it is
 * answered.
 */
#include "screens/dailies/DailyScores.h"

#include "services/backend/GameSparksController.h"

namespace carom {

bool DailyScores::isLoggedIn() { return GameSparksController::IsLoggedIn(); }

void DailyScores::postScore(int score, Posted completion) {
  GameSparksController::TryPostTieredDailyHighScore(kDailyType, score, std::move(completion));
}

void DailyScores::todaysStandings(int entryCount, bool addPlayerIfMissing, Standings completion) {
  GameSparksController::TryGetTieredDailyHighScores(kDailyType, entryCount, addPlayerIfMissing, std::move(completion));
}

void DailyScores::highestTier(int day, Tier completion) {
  GameSparksController::TryGetHighestDailyTier(kDailyType, day, std::move(completion));
}

}  // namespace carom
