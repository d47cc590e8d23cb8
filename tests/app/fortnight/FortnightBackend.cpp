/*
 * Points the game's configuration at a backend on loopback and compares what that backend stores
 * with what the game shows. The constructor sets the address and switches, so it must run before
 * the game that is to use them boots. A test then takes a record from the running game and hands
 * it to the check, which reads the store directly. Score lookups share one helper that tells a
 * missing row from a score of zero.
 */
#include "tests/app/fortnight/FortnightBackend.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/config/EnvironmentController.h"
#include "foundation/state/GameStateController.h"
#include "levels/catalogue/LevelController.h"
#include "services/backend/GameSparksController.h"
#include "services/backend/server/LeaderboardCode.h"

namespace carom {
namespace {

constexpr const char* kDailyType = "seeded";

// The configuration a live game gets for this backend: its address and key, and the boards shown.
const std::pair<const char*, const char*> kSwitches[] = {{"GameSparksApiKey", "local"},
                                                         {"enable per level leaderboards", "true"},
                                                         {"enable daily seeded leaderboard", "true"}};

void setKey(const char* key, std::optional<std::string> value) {
  EnvironmentController::instance().addEnvironmentValueForKey(std::move(value), key);
}

// Gives nullopt both when there is no code for the board and when the player has no row on it, so
// a missing score never compares equal to a number, not even to 0.
std::optional<long long> scoreOn(BackendStore& store, const std::optional<LeaderboardCode>& board,
                                 const std::string& userId) {
  if (!board) return std::nullopt;
  const std::optional<BackendLeaderboardRow> row = store.rowFor(board->code, userId);
  return row ? std::optional<long long>(row->score) : std::nullopt;
}

}  // namespace

FortnightBackend::FortnightBackend() {
  setKey("GameSparksUrl", service_.url());
  for (const auto& [key, value] : kSwitches) setKey(key, std::string(value));
}

// The body runs before the service_ member is destroyed, so the settings are withdrawn while the
// backend still exists.
FortnightBackend::~FortnightBackend() {
  setKey("GameSparksUrl", std::nullopt);
  for (const auto& [key, value] : kSwitches) setKey(key, std::nullopt);
  GameSparksController::resetClassState();
}

OnlineRecord FortnightBackend::recordOfTheGame() {
  OnlineRecord record;
  record.userId = GameSparksController::MyUserId;
  record.gameId = GameStateController::playerStringForKey("cgid", "");
  LevelController* levels = LevelController::instance();
  // Without a level catalogue the record keeps its identity fields, no best scores and a highest
  // level of 0.
  if (levels == nullptr) return record;
  record.highestCompleted = levels->highestLevelCompleted(std::string_view("main"));
  // Level numbers start at 1 and the highest one won is included: with 3 completed, levels 1, 2
  // and 3 are asked for. A number the catalogue does not know is left out.
  for (int number = 1; number <= record.highestCompleted; ++number) {
    if (const LevelController::LevelRef level = levels->levelWithNumber(number, std::nullopt, std::nullopt))
      record.bestScores[number] = levels->scoreForLevel(*level);
  }
  return record;
}

void FortnightBackend::expectHolds(const OnlineRecord& record, const std::string& session) {
  // A failed ASSERT leaves this method but not the calling test, which carries on with its next
  // line.
  ASSERT_FALSE(record.userId.empty()) << session << ": the game is logged in to the backend";
  EXPECT_TRUE(store().player(record.userId)) << session << ": the backend knows the player";
  for (const auto& [level, best] : record.bestScores) {
    EXPECT_EQ(levelScore(level, record.userId), best) << session << ": level " << level << "'s board";
  }
  EXPECT_EQ(scoreOn(store(), LeaderboardCode::highLevels("main"), record.userId), record.highestCompleted)
      << session << ": the highest level";
  // Parsing without exceptions turns a missing or broken copy into a discarded value, which the
  // object check below reports as a plain failure.
  const nlohmann::json cloud = nlohmann::json::parse(store().cloudSave(record.userId).value_or(""), nullptr, false);
  ASSERT_TRUE(cloud.is_object()) << session << ": a cloud copy";
  EXPECT_EQ(cloud.value("gameid", ""), record.gameId) << session << ": the cloud copy is this game's";
  EXPECT_FALSE(cloud.value("gamestate", "").empty()) << session;
}

std::optional<long long> FortnightBackend::levelScore(int level, const std::string& userId) {
  return scoreOn(store(), LeaderboardCode::levelScores("main", level), userId);
}

std::optional<long long> FortnightBackend::dailyTier(int day, const std::string& userId) {
  return scoreOn(store(), LeaderboardCode::dailyTiers(day, kDailyType), userId);
}

// The tier is part of the board's code, so the score is found only with the tier the player is in,
// as dailyTier gives it.
std::optional<long long> FortnightBackend::dailyScore(int day, long long tier, const std::string& userId) {
  return scoreOn(store(), LeaderboardCode::dailyTierScores(day, tier, kDailyType), userId);
}

}  // namespace carom
