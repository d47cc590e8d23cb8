#pragma once

#include <map>
#include <optional>
#include <string>

#include "tests/support/backend/LoopbackBackend.h"

namespace carom {

// What a player's game shows that its backend must hold as well, read from the running game.
struct OnlineRecord {
  std::string userId;
  // The game id of the saved state, which the cloud copy carries.
  std::string gameId;
  // The main map's levels won, each with its best score.
  std::map<int, int> bestScores;
  int highestCompleted = 0;
};

// The fortnight's own backend: carom-backend on a free loopback port over a SQLite store in a
// scratch folder, for the whole fortnight. While it runs, every game the process boots is pointed
// at it, with the level and daily boards switched on as a live configuration would.
class FortnightBackend {
 public:
  FortnightBackend();
  ~FortnightBackend();
  FortnightBackend(const FortnightBackend&) = delete;
  FortnightBackend& operator=(const FortnightBackend&) = delete;

  bool running() const { return service_.running(); }
  BackendStore& store() { return service_.store(); }

  // The running game's player as the backend should know it.
  static OnlineRecord recordOfTheGame();
  // Checks the backend's rows against the record: the account, a row per level won with that
  // level's best score, the highest level, and the cloud copy of the same game.
  void expectHolds(const OnlineRecord& record, const std::string& session);

  // The player's best score on a main-map level's board, if the board has a row for them.
  std::optional<long long> levelScore(int level, const std::string& userId);
  // The player's tier and best score of a day's daily seeded board (day as yyyymmdd).
  std::optional<long long> dailyTier(int day, const std::string& userId);
  std::optional<long long> dailyScore(int day, long long tier, const std::string& userId);

 private:
  LoopbackBackend service_;
};

}  // namespace carom
