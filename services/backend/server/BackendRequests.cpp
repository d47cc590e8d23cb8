/*
 * Answers the game's requests from a BackendStore: a handler checks the members of the request's
 * JSON, turns board names into LeaderboardCode values, calls the store and builds a BackendAnswer.
 * Device login hands out a token and gives the store only its hash; playerForToken later turns
 * such a token back into the user id that the handlers acting for a player take as an argument.
 * Events arrive through logEvent, which picks the handler by key. Malformed input is answered with
 * an error before anything is written, and the clock passed in stamps logins, scores, redemptions
 * and uploads.
 */
#include "services/backend/server/BackendRequests.h"

#include <limits>

#include "services/backend/server/BackendSecrets.h"
#include "services/backend/server/DailyTierRule.h"
#include "services/backend/server/LeaderboardCode.h"

namespace carom {
namespace {

using nlohmann::json;

// Both lengths are inclusive and count bytes. Only ASCII letters, digits, "_" and "-" pass, so an
// accented letter makes the text fail.
bool isWord(std::string_view text, std::size_t minLength, std::size_t maxLength) {
  if (text.size() < minLength || text.size() > maxLength) return false;
  for (const char c : text) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// The pointer leads into the object passed in and is valid only as long as that is. Null means the
// member is missing or the request is not an object; a member holding a JSON null gives a pointer,
// and the caller's type check has to refuse it.
const json* member(const json& object, const char* name) {
  const auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

// A missing member and one of another type both give nothing, so the handlers answer the same
// error for either.
std::optional<std::string> stringMember(const json& object, const char* name) {
  const json* value = member(object, name);
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

// Whole numbers that fit a signed 32-bit integer, as the game sends them.
std::optional<std::int64_t> intMember(const json& object, const char* name) {
  const json* value = member(object, name);
  if (value == nullptr || !value->is_number_integer()) return std::nullopt;
  // Large unsigned values have to be refused before the signed read below: 18446744073709551615
  // would come out of it as -1 and pass the range check.
  if (value->is_number_unsigned() && value->get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  const std::int64_t number = value->get<std::int64_t>();
  if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return number;
}

constexpr std::string_view kDeviceKind = "device";

// Uses the first six characters of the id, or all of a shorter one, so two players can end up with
// the same name.
std::string displayNameFor(const std::string& userId) { return "Player-" + userId.substr(0, 6); }

}  // namespace

// The field names what was wrong and the code says how: status 400 with "ID" and "INVALID" gives
// the body {"error": {"ID": "INVALID"}}.
BackendAnswer BackendAnswer::error(int status, std::string_view field, std::string_view code) {
  BackendAnswer answer;
  answer.status = status;
  answer.body = {{"error", {{std::string(field), std::string(code)}}}};
  return answer;
}

BackendRequests::BackendRequests(BackendStore& store, UnixClock clock) : store_(store), clock_(std::move(clock)) {}

// Text that does not have a token's shape is turned away without asking the store. The lookup uses
// the hash because that is all logIn was given.
std::optional<std::string> BackendRequests::playerForToken(std::string_view token) {
  if (!BackendSecrets::looksLikeToken(token)) return std::nullopt;
  return store_.playerForSession(BackendSecrets::sha256Hex(token));
}

// There are three results: a ball id, nothing when the request names no ball, and nothing with
// malformed set when it names one badly. Callers must look at malformed before they take an empty
// result to mean no ball.
std::optional<std::string> BackendRequests::checkedBall(const json& request, bool& malformed) const {
  malformed = false;
  const json* scriptData = member(request, "scriptData");
  if (scriptData == nullptr) return std::nullopt;
  if (!scriptData->is_object()) {
    malformed = true;
    return std::nullopt;
  }
  const json* ball = member(*scriptData, "wumbleBallId");
  if (ball == nullptr) return std::nullopt;
  if (!ball->is_string() || !isWord(ball->get<std::string>(), 1, kMaxKeyLength)) {
    malformed = true;
    return std::nullopt;
  }
  return ball->get<std::string>();
}

// Logs a device in, creating its player when needed, and answers with a new session token. Both
// the device id and the optional ball are checked before the store is touched, so a refused
// request creates no player.
BackendAnswer BackendRequests::deviceAuthentication(const json& request) {
  const std::optional<std::string> deviceId = stringMember(request, "deviceId");
  if (!deviceId || !isWord(*deviceId, 16, 128)) return BackendAnswer::error(400, "deviceId", "INVALID");
  bool malformed = false;
  const std::optional<std::string> ball = checkedBall(request, malformed);
  if (malformed) return BackendAnswer::error(400, "scriptData", "INVALID");

  // The device id works as the device's password: only its hash is kept.
  const std::string newId = BackendSecrets::newPlayerId();
  const std::string token = BackendSecrets::newToken();
  // The new id is only a proposal: the id that comes back is the one that counts, and it equals
  // newId only for a player just created, which is how newPlayer is decided below. The clear token
  // goes out in this answer and is not given to the store.
  const std::string userId = store_.logIn({.kind = std::string(kDeviceKind),
                                           .identityHash = BackendSecrets::sha256Hex(*deviceId),
                                           .newPlayer = {newId, displayNameFor(newId)},
                                           .tokenHash = BackendSecrets::sha256Hex(token),
                                           .ballId = ball,
                                           .createdUnix = clock_()});

  BackendAnswer answer;
  // The name is read back because a returning player's stored name need not be the one proposed
  // above.
  const std::optional<BackendPlayer> player = store_.player(userId);
  answer.body = {{"authToken", token},
                 {"userId", userId},
                 {"displayName", player ? player->displayName : ""},
                 {"newPlayer", userId == newId},
                 {"scriptData", json::object()}};
  if (const std::optional<std::string> cloud = store_.cloudSave(userId)) {
    // Parsing without exceptions turns damaged text into a value that is not an object, so the
    // login still succeeds and just leaves cloudSave out.
    json copy = json::parse(*cloud, nullptr, false);
    if (copy.is_object()) answer.body["scriptData"]["cloudSave"] = std::move(copy);
  }
  return answer;
}

// No path here logs anyone in; the kind is checked only to tell a malformed request from a refused
// one.
BackendAnswer BackendRequests::connect(const json& request) {
  const std::optional<std::string> kind = stringMember(request, "kind");
  if (!kind || !isWord(*kind, 1, 16)) return BackendAnswer::error(400, "kind", "INVALID");
  // The outside services that would vouch for these credentials cannot be reached from here, and
  // an unverified credential would let anyone claim anyone's account.
  return BackendAnswer::error(403, "authentication", "NOT_VERIFIABLE");
}

// No outside account is linked through these handlers, so externalIds is present but empty.
BackendAnswer BackendRequests::accountDetails(const std::string& userId) {
  const std::optional<BackendPlayer> player = store_.player(userId);
  if (!player) return BackendAnswer::error(404, "userId", "UNKNOWN");
  BackendAnswer answer;
  answer.body = {{"userId", player->userId}, {"displayName", player->displayName}, {"externalIds", json::object()}};
  return answer;
}

// Keys are compared exactly, including case. A missing or non-string key answers INVALID and one
// without a branch answers UNKNOWN, so a new event needs its own branch ahead of the last return.
BackendAnswer BackendRequests::logEvent(const std::string& userId, const json& request) {
  const std::optional<std::string> eventKey = stringMember(request, "eventKey");
  if (!eventKey) return BackendAnswer::error(400, "eventKey", "INVALID");
  if (*eventKey == "UpdateCloudSave") return updateCloudSave(userId, request);
  if (*eventKey == "UpdateWumbleBall") return updateBall(userId, request);
  if (*eventKey == "HSE") return postLevelScore(userId, request);
  if (*eventKey == "HLE") return postHighLevel(userId, request);
  if (*eventKey == "TDHSE_C") return postDailyScore(userId, request);
  if (*eventKey == "GHDT") return highestDailyTier(userId, request);
  if (*eventKey == "PSE") return postPlatformScore(userId, request);
  return BackendAnswer::error(400, "eventKey", "UNKNOWN");
}

// The whole DATA object is passed to the store as one text; nothing here merges it with an earlier
// copy, so the game has to send the complete set of entries.
BackendAnswer BackendRequests::updateCloudSave(const std::string& userId, const json& request) {
  const json* data = member(request, "DATA");
  if (data == nullptr || !data->is_object() || data->size() > kMaxCloudEntries) {
    return BackendAnswer::error(400, "DATA", "INVALID");
  }
  // All entries are checked before the store is called, so one bad key or non-string value refuses
  // the whole save and leaves the stored copy as it was.
  for (const auto& [key, value] : data->items()) {
    if (key.empty() || key.size() > kMaxKeyLength || !value.is_string()) {
      return BackendAnswer::error(400, "DATA", "INVALID");
    }
  }
  store_.putCloudSave(userId, data->dump());
  BackendAnswer answer;
  answer.body = {{"scriptData", json::object()}};
  return answer;
}

// Applies the same rule to the id as checkedBall, so a ball accepted at login is accepted here as
// well.
BackendAnswer BackendRequests::updateBall(const std::string& userId, const json& request) {
  const std::optional<std::string> id = stringMember(request, "ID");
  if (!id || !isWord(*id, 1, kMaxKeyLength)) return BackendAnswer::error(400, "ID", "INVALID");
  store_.setEquippedBall(userId, *id);
  BackendAnswer answer;
  answer.body = {{"scriptData", json::object()}};
  return answer;
}

// Posts a score to the board of one map and level. The checks run in a fixed order, map, level,
// score, then the check values, and the first failure names the field in the answer.
BackendAnswer BackendRequests::postLevelScore(const std::string& userId, const json& request) {
  const std::optional<std::string> map = stringMember(request, "MAP");
  const std::optional<std::int64_t> level = intMember(request, "LEVEL");
  const std::optional<std::int64_t> score = intMember(request, "SCORE");
  if (!map || !LeaderboardCode::isMapId(*map)) return BackendAnswer::error(400, "MAP", "INVALID");
  // The map is known to be valid by now, but levelScores is only asked when a level was sent; a
  // missing level and one it does not accept give the same LEVEL error.
  const std::optional<LeaderboardCode> board = level ? LeaderboardCode::levelScores(*map, *level) : std::nullopt;
  if (!board) return BackendAnswer::error(400, "LEVEL", "Invalid value for LEVEL variable");
  if (!score || *score < 0) return BackendAnswer::error(400, "SCORE", "INVALID");
  if (!intMember(request, "CHECK1") || !intMember(request, "CHECK2")) {
    return BackendAnswer::error(400, "CHECK", "INVALID");
  }
  store_.postScore(board->code, userId, *score, clock_());
  BackendAnswer answer;
  answer.body = {{"scriptData", json::object()}};
  return answer;
}

// The level reached is itself the value posted to the map's board, in the place where other boards
// hold a score. Both 0 and kMaxLevel are accepted.
BackendAnswer BackendRequests::postHighLevel(const std::string& userId, const json& request) {
  const std::optional<std::string> map = stringMember(request, "MAP");
  const std::optional<std::int64_t> level = intMember(request, "LEVEL");
  const std::optional<LeaderboardCode> board = map ? LeaderboardCode::highLevels(*map) : std::nullopt;
  if (!board) return BackendAnswer::error(400, "MAP", "INVALID");
  if (!level || *level < 0 || *level > LeaderboardCode::kMaxLevel) {
    return BackendAnswer::error(400, "LEVEL", "Invalid value for LEVEL variable");
  }
  store_.postScore(board->code, userId, *level, clock_());
  BackendAnswer answer;
  answer.body = {{"scriptData", json::object()}};
  return answer;
}

// The board is resolved first, so an unknown name is reported as BOARD even when the score is bad
// too.
BackendAnswer BackendRequests::postPlatformScore(const std::string& userId, const json& request) {
  const std::optional<std::string> name = stringMember(request, "BOARD");
  const std::optional<LeaderboardCode> board = name ? LeaderboardCode::platformScores(*name) : std::nullopt;
  if (!board) return BackendAnswer::error(400, "BOARD", "INVALID");
  const std::optional<std::int64_t> score = intMember(request, "SCORE");
  if (!score || *score < 0) return BackendAnswer::error(400, "SCORE", "INVALID");
  store_.postScore(board->code, userId, *score, clock_());
  BackendAnswer answer;
  answer.body = {{"scriptData", json::object()}};
  return answer;
}

// Keeps two boards for a day and type: one holds the tier each player reached, the other, one per
// tier, holds the scores. A player standing at tier 2 gets LOWER_TIER for a tier 1 run, while
// another tier 2 run is posted to both boards. A first run that reaches no tier stores nothing and
// answers tier 0.
BackendAnswer BackendRequests::postDailyScore(const std::string& userId, const json& request) {
  const std::optional<std::string> type = stringMember(request, "TYPE");
  const std::optional<std::int64_t> day = intMember(request, "DAY");
  const std::optional<std::int64_t> score = intMember(request, "SCORE");
  const std::optional<LeaderboardCode> tiers = type && day ? LeaderboardCode::dailyTiers(*day, *type) : std::nullopt;
  if (!tiers) return BackendAnswer::error(400, "DAY", "INVALID");
  if (!score || *score < 0) return BackendAnswer::error(400, "SCORE", "INVALID");
  if (!intMember(request, "CHECK1") || !intMember(request, "CHECK2")) {
    return BackendAnswer::error(400, "CHECK", "INVALID");
  }
  const int tier = DailyTierRule::tierForScore(*score);
  // On this board a row's score is the tier, which is why it can be compared with the new tier
  // directly.
  const std::optional<BackendLeaderboardRow> reached = store_.rowFor(tiers->code, userId);
  // A run below the tier already reached that day leaves the player where they stand.
  if (reached && tier < reached->score) return BackendAnswer::error(409, "error", "LOWER_TIER");
  if (tier > 0) {
    store_.postScore(tiers->code, userId, tier, clock_());
    // The code is used without a check because the day and type already passed dailyTiers above.
    // This relies on dailyTierScores accepting every tier above 0 that DailyTierRule can give.
    store_.postScore(LeaderboardCode::dailyTierScores(*day, tier, *type)->code, userId, *score, clock_());
  }
  BackendAnswer answer;
  answer.body = {{"scriptData", {{"tier", tier}}}};
  return answer;
}

// Reads the tier board that postDailyScore writes. A player without a row gets 0, the same number
// a run that reached no tier is answered with.
BackendAnswer BackendRequests::highestDailyTier(const std::string& userId, const json& request) {
  const std::optional<std::string> type = stringMember(request, "TYPE");
  const std::optional<std::int64_t> day = intMember(request, "DAY");
  const std::optional<LeaderboardCode> tiers = type && day ? LeaderboardCode::dailyTiers(*day, *type) : std::nullopt;
  if (!tiers) return BackendAnswer::error(400, "DAY", "INVALID");
  const std::optional<BackendLeaderboardRow> reached = store_.rowFor(tiers->code, userId);
  BackendAnswer answer;
  answer.body = {{"scriptData", {{"tier", reached ? reached->score : 0}}}};
  return answer;
}

// The score goes under the board's own field name, such as "SCORE" or "LEVEL", and the reader must
// look for that same name. TIER is added only for boards that belong to a tier.
json BackendRequests::rowJson(const BackendLeaderboardRow& row, const LeaderboardCode& board) const {
  json result = {{"rank", row.rank},
                 {"userId", row.userId},
                 {"userName", row.userName},
                 {"externalIds", json::object()},
                 {board.field, row.score}};
  if (board.tier) result["TIER"] = *board.tier;
  return result;
}

BackendAnswer BackendRequests::leaderboardData(const json& request) {
  const std::optional<std::string> text = stringMember(request, "leaderboardShortCode");
  const std::optional<LeaderboardCode> board = text ? LeaderboardCode::parse(*text) : std::nullopt;
  if (!board) return BackendAnswer::error(400, "leaderboardShortCode", "INVALID");
  const std::optional<std::int64_t> count = intMember(request, "entryCount");
  // A count outside 1 to kMaxEntryCount is refused, not clamped. LeaderboardRead passes its count
  // on unchanged, so a read asking for 0 rows gets this error. The limit also keeps the cast to
  // int below from losing anything.
  if (!count || *count < 1 || *count > kMaxEntryCount) return BackendAnswer::error(400, "entryCount", "INVALID");
  // There is no friends' graph here: a social read answers the whole board, as a read that asks
  // not to fail when it cannot be social.
  const json* social = member(request, "social");
  if (social != nullptr && !social->is_boolean()) return BackendAnswer::error(400, "social", "INVALID");
  BackendAnswer answer;
  json rows = json::array();
  for (const BackendLeaderboardRow& row : store_.topRows(board->code, static_cast<int>(*count))) {
    rows.push_back(rowJson(row, *board));
  }
  answer.body = {{"leaderboardShortCode", board->code}, {"data", std::move(rows)}, {"scriptData", json::object()}};
  return answer;
}

// Answers the player's own row on each of the boards asked for, placed in the body under the
// board's code next to scriptData.
BackendAnswer BackendRequests::leaderboardEntries(const std::string& userId, const json& request) {
  const json* codes = member(request, "leaderboards");
  if (codes == nullptr || !codes->is_array() || codes->empty() || codes->size() > kMaxBoardsPerRequest) {
    return BackendAnswer::error(400, "leaderboards", "INVALID");
  }
  // All codes are parsed before the first lookup, so a single bad one refuses the whole request
  // instead of giving a partial answer.
  std::vector<LeaderboardCode> boards;
  for (const json& code : *codes) {
    const std::optional<LeaderboardCode> board =
        code.is_string() ? LeaderboardCode::parse(code.get<std::string>()) : std::nullopt;
    if (!board) return BackendAnswer::error(400, "leaderboards", "INVALID");
    boards.push_back(*board);
  }
  BackendAnswer answer;
  answer.body = {{"scriptData", json::object()}};
  for (const LeaderboardCode& board : boards) {
    // A board where the player has no row is left out; LeaderboardRead takes the missing member as
    // no own row.
    if (const std::optional<BackendLeaderboardRow> row = store_.rowFor(board.code, userId)) {
      answer.body[board.code] = rowJson(*row, board);
    }
  }
  return answer;
}

// Narrower than isWord: an underscore is not allowed.
bool BackendRequests::isSupportCode(std::string_view code) {
  if (code.empty() || code.size() > 64) return false;
  for (const char c : code) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    if (!ok) return false;
  }
  return true;
}

// Grants that failed to parse arrive as a value that is not an array and are refused here. An
// empty array passes, giving a code that can be redeemed for nothing.
bool BackendRequests::issueSupportCode(std::string_view code, const json& grants) {
  if (!isSupportCode(code) || !grants.is_array()) return false;
  for (const json& entry : grants) {
    if (!entry.is_object()) return false;
  }
  store_.putSupportCode(code, grants.dump());
  return true;
}

// Only a malformed code is an error answer. Unknown and already claimed codes are ordinary answers
// told apart by their message, so the caller has to read that and not just the status.
BackendAnswer BackendRequests::redeemSupportCode(const std::string& userId, const std::string& code) {
  if (!isSupportCode(code)) return BackendAnswer::error(400, "supportid", "INVALID");
  // Lookup and claim are one call to the store, so this code leaves no gap between them in which a
  // second request could redeem the same code.
  const BackendRedemption redemption = store_.redeemSupportCode(code, userId, clock_());
  BackendAnswer answer;
  switch (redemption.outcome) {
    case BackendRedemption::Outcome::notFound:
      answer.body = {{"message", "not found"}};
      break;
    case BackendRedemption::Outcome::claimed:
      answer.body = {{"message", "claimed"}};
      break;
    case BackendRedemption::Outcome::redeemed:
      // The grants go out as the array issueSupportCode stored, turned back from text into JSON so
      // that the answer does not carry them as a string.
      answer.body = {{"message", "success"}, {"data", json::parse(redemption.grants, nullptr, false)}};
      break;
  }
  return answer;
}

// The uuid must have 36 characters from isWord's set; where its dashes stand is not looked at. It
// serves as the key of the upload and comes back as requestId.
BackendAnswer BackendRequests::submitSupportData(const json& request) {
  const std::optional<std::string> uuid = stringMember(request, "uuid");
  if (!uuid || uuid->size() != 36 || !isWord(*uuid, 36, 36)) return BackendAnswer::error(400, "uuid", "INVALID");
  const json* data = member(request, "data");
  if (data == nullptr || !data->is_object() || !stringMember(request, "gameid")) {
    return BackendAnswer::error(400, "data", "INVALID");
  }
  // The entire request is stored, not just its data member, so gameid and any further members are
  // kept with it.
  store_.putSupportUpload(*uuid, request.dump(), clock_());
  BackendAnswer answer;
  answer.body = {{"Code", 200}, {"requestId", *uuid}};
  return answer;
}

// Here the id is made by the service, unlike in submitSupportData where the sender chooses it, and
// requestId is how the sender learns it. The body is stored whole, whatever its members are.
BackendAnswer BackendRequests::submitDebugLog(const json& request) {
  const std::string id = "debuglog_" + BackendSecrets::newPlayerId();
  store_.putSupportUpload(id, request.dump(), clock_());
  BackendAnswer answer;
  answer.body = {{"requestId", id}};
  return answer;
}

}  // namespace carom
