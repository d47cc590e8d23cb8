/*
 * Reads a leaderboard in up to two requests: the top rows first, then the player's own row when
 * none of the kept rows is theirs. A shared ReadState, captured by the answer callbacks, carries
 * the gathered entries and the completion from one step to the next. Once the player has a scored
 * row the completion is called directly; the other paths go through finish, which may add a row
 * without a score. Failed requests still deliver whatever rows were gathered before them.
 */
#include "services/backend/LeaderboardRead.h"

#include <limits>
#include <memory>

#include "engine/logging/KDebug.h"
#include "services/backend/GameSparksController.h"

namespace carom {
namespace {

using nlohmann::json;

constexpr const char* kLeaderboardTag = "[GameSparksController] ";

// Lives as long as a pending callback holds it. The entries are moved into the completion, so
// nothing may read them after that call.
struct ReadState {
  LeaderboardRead::Send send;
  LeaderboardRead::Family family;
  std::string shortCode;
  std::size_t entryCount = 0;
  bool addPlayerIfMissing = false;
  LeaderboardRead::Completion completion;
  std::vector<GameSparksScoreEntry> entries;
};

// Reads through 64 bits so that a number too large for the result is refused instead of wrapping:
// 2147483648 gives nothing, and so do 0, -5 and the float 3.0.
std::optional<std::int32_t> positive(const json& row, const std::string& key) {
  const auto it = row.find(key);
  if (it == row.end() || !it->is_number_integer()) return std::nullopt;
  const std::int64_t value = it->get<std::int64_t>();
  if (value <= 0 || value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

// Unlike positive, this lets zero and negative numbers through; a missing, non-integer or
// out-of-range value gives the fallback.
std::int32_t intOr(const json& row, const char* key, std::int32_t fallback) {
  const auto it = row.find(key);
  if (it == row.end() || !it->is_number_integer()) return fallback;
  const std::int64_t value = it->get<std::int64_t>();
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    return fallback;
  return static_cast<std::int32_t>(value);
}

std::string textOr(const json& row, const char* key) {
  const auto it = row.find(key);
  return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

json idsOf(const json& row) {
  const auto it = row.find("externalIds");
  return it != row.end() && it->is_object() ? *it : json::object();
}

// The answer's picture addresses, for the rows' pictures.
void collectPictures(const BackendResponse& response) {
  if (GameSparksController* controller = GameSparksController::instance()) {
    controller->ProcessLeaderboardProfilePictures(response.scriptData());
  }
}

// Entries stay in the answer's order, so the row dropped is the last one. With an entryCount of 10
// and 10 entries, 9 remain and the added row makes 10 again; with 7 entries nothing is dropped.
void makeRoomForOne(ReadState& state) {
  if (!state.entries.empty() && state.entries.size() >= state.entryCount) state.entries.pop_back();
}

// Ends a read that found no scored row for the player. The added entry keeps the default -1 for
// score, rank and tier.
void finish(ReadState& state) {
  if (state.addPlayerIfMissing && state.family.addsNoScoreRow) {
    makeRoomForOne(state);
    GameSparksScoreEntry noScore;
    noScore.UserId = GameSparksController::MyUserId;
    noScore.UserName = GameSparksController::MyUserName;
    noScore.IsMe = true;
    noScore.ExternalIds = GameSparksController::MyExternalIds;
    state.entries.push_back(std::move(noScore));
  }
  state.completion(std::move(state.entries));
}

void ownRowAnswered(const std::shared_ptr<ReadState>& state, const BackendResponse& response) {
  if (response.hasErrors()) {
    KDebug::LogError(std::string(kLeaderboardTag) + state->family.ownRowRequestName + " failed with error: " +
                     response.errors.dump());
    return finish(*state);
  }
  collectPictures(response);
  // The answer names each board's row by its short code and leaves out a board where the player
  // has no row.
  const auto own = response.body.find(state->shortCode);
  if (own == response.body.end() || !own->is_object()) return finish(*state);
  const std::optional<std::int32_t> value = positive(*own, state->family.field);
  const std::optional<std::int32_t> rank = positive(*own, "rank");
  if (!value || !rank) return finish(*state);
  // Rows read before the login learnt the player's id leave the own row unmarked among them.
  const std::string ownId = textOr(*own, "userId");
  for (GameSparksScoreEntry& entry : state->entries) {
    if (!ownId.empty() && entry.UserId == ownId) {
      entry.IsMe = true;
      return state->completion(std::move(state->entries));
    }
  }
  makeRoomForOne(*state);
  GameSparksScoreEntry mine;
  mine.UserId = ownId;
  mine.UserName = textOr(*own, "userName");
  mine.IsMe = true;
  mine.ExternalIds = idsOf(*own);
  mine.Score = *value;
  mine.Rank = *rank;
  if (state->family.tier) mine.Tier = *state->family.tier;
  state->entries.push_back(std::move(mine));
  state->completion(std::move(state->entries));
}

void topRowsAnswered(const std::shared_ptr<ReadState>& state, const BackendResponse& response) {
  const ReadState& read = *state;
  if (response.hasErrors()) {
    // These two codes count as a board with nothing to show, so they end the read without an error
    // in the log.
    const std::string code = textOr(response.errors, "leaderboardShortCode");
    if (code != "INVALID" && code != "NO_ENTRY") {
      KDebug::LogError(std::string(kLeaderboardTag) + read.family.requestName + " failed with error: " + response.errors.dump());
    }
    return finish(*state);
  }
  const auto data = response.body.find("data");
  if (data == response.body.end() || !data->is_array()) {
    KDebug::LogError(std::string(kLeaderboardTag) + read.family.requestName + " failed to get any data");
    return finish(*state);
  }
  bool hasMe = false;
  for (const json& row : *data) {
    if (!row.is_object()) continue;
    const std::optional<std::int32_t> value = positive(row, read.family.field);
    const std::optional<std::int32_t> rank = positive(row, "rank");
    // A row needs both values to be shown, so there can be fewer entries than rows in the answer.
    if (!value || !rank) continue;
    GameSparksScoreEntry entry;
    entry.UserId = textOr(row, "userId");
    entry.UserName = textOr(row, "userName");
    // Without the empty check, a row lacking a user id would pass for the player's whenever
    // MyUserId is empty too.
    entry.IsMe = !entry.UserId.empty() && entry.UserId == GameSparksController::MyUserId;
    entry.ExternalIds = idsOf(row);
    entry.Score = *value;
    entry.Rank = *rank;
    if (read.family.tier) entry.Tier = intOr(row, "TIER", -1);
    hasMe = hasMe || entry.IsMe;
    state->entries.push_back(std::move(entry));
  }
  collectPictures(response);
  if (hasMe) return state->completion(std::move(state->entries));
  // Capturing the state keeps it, and the entries gathered so far, alive until the second answer
  // arrives.
  state->send("/leaderboard/entries", json{{"leaderboards", json::array({read.shortCode})}},
              [state](const BackendResponse& own) { ownRowAnswered(state, own); });
}

}  // namespace

void LeaderboardRead::start(Send send, Family family, const std::string& shortCode, int entryCount,
                            bool addPlayerIfMissing, Completion completion) {
  auto state = std::make_shared<ReadState>();
  state->send = std::move(send);
  state->family = std::move(family);
  state->shortCode = shortCode;
  // A negative count cast directly would become a huge size, and makeRoomForOne would then never
  // drop a row. The request body still carries the count as it was given.
  state->entryCount = entryCount > 0 ? static_cast<std::size_t>(entryCount) : 0;
  state->addPlayerIfMissing = addPlayerIfMissing;
  state->completion = std::move(completion);
  const json body{{"leaderboardShortCode", shortCode},
                  {"social", state->family.social},
                  {"dontErrorOnNotSocial", true},
                  {"entryCount", entryCount}};
  state->send("/leaderboard/data", body, [state](const BackendResponse& response) { topRowsAnswered(state, response); });
}

}  // namespace carom
