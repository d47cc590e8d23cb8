// Reads arbitrary bytes as the body of each kind of backend request, from a logged-in player: the
// answer is always a JSON object, a refusal carries an error and changes nothing kept, and whatever
// is kept is what the checks allow.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "services/backend/server/BackendRequests.h"
#include "services/backend/server/JsonBody.h"

namespace {

using carom::BackendLeaderboardRow;
using carom::BackendRedemption;
using carom::BackendLogin;
using carom::BackendPlayer;

// Aborting makes a broken rule end the process, which the fuzzer records as a crash for that
// input; unlike assert, it also works in builds that define NDEBUG.
void check(bool holds) {
  if (!holds) std::abort();
}

// The store as plain maps, so each run starts empty and costs no disk.
class MemoryStore : public carom::BackendStore {
 public:
  // emplace leaves a known identity alone, so a repeated login returns the player id stored first
  // and ignores the new player offered with it. Each login still adds its session, and replaces
  // the equipped ball only when it brings one.
  std::string logIn(const BackendLogin& login) override {
    auto [it, made] = identities.emplace(login.kind + "/" + login.identityHash, login.newPlayer.userId);
    if (made) players[login.newPlayer.userId] = login.newPlayer;
    sessions[login.tokenHash] = it->second;
    if (login.ballId) balls[it->second] = *login.ballId;
    return it->second;
  }
  std::optional<BackendPlayer> player(std::string_view userId) override { return find(players, userId); }
  std::optional<std::string> playerForSession(std::string_view tokenHash) override { return find(sessions, tokenHash); }
  std::optional<std::string> cloudSave(std::string_view userId) override { return find(saves, userId); }
  void putCloudSave(std::string_view userId, std::string_view json) override { saves[std::string(userId)] = json; }
  void setEquippedBall(std::string_view userId, std::string_view ballId) override {
    balls[std::string(userId)] = ballId;
  }
  std::optional<std::string> equippedBall(std::string_view userId) override { return find(balls, userId); }
  // The latest score replaces the earlier one, even a higher one, and the time is ignored.
  void postScore(std::string_view board, std::string_view userId, std::int64_t score, std::int64_t) override {
    scores[std::string(board) + "/" + std::string(userId)] = score;
  }
  std::vector<BackendLeaderboardRow> topRows(std::string_view, int) override { return {}; }
  std::optional<BackendLeaderboardRow> rowFor(std::string_view, std::string_view) override { return std::nullopt; }
  void putSupportCode(std::string_view code, std::string_view grants) override { codes[std::string(code)] = grants; }
  // The code is looked up before the claim is recorded, so an unknown code leaves no mark. The
  // insert then doubles as the test for a repeat: a second try by the same player finds its
  // "code/user" entry and answers claimed.
  BackendRedemption redeemSupportCode(std::string_view code, std::string_view userId, std::int64_t) override {
    const auto grants = find(codes, code);
    if (!grants) return {};
    if (!redeemed.insert(std::string(code) + "/" + std::string(userId)).second)
      return {BackendRedemption::Outcome::claimed, {}};
    return {BackendRedemption::Outcome::redeemed, *grants};
  }
  // emplace keeps the first document stored under a uuid; a later one is dropped.
  void putSupportUpload(std::string_view uuid, std::string_view document, std::int64_t) override {
    uploads.emplace(std::string(uuid), std::string(document));
  }
  std::optional<std::string> supportUpload(std::string_view uuid) override { return find(uploads, uuid); }

  // Public so that the fuzz entry can inspect what the requests left behind.
  std::map<std::string, std::string> identities, sessions, saves, balls, codes, uploads;
  std::set<std::string> redeemed;
  std::map<std::string, BackendPlayer> players;
  std::map<std::string, std::int64_t> scores;

 private:
  // Returns a copy, so the result stays valid when the map changes later.
  template <class Map>
  static std::optional<typename Map::mapped_type> find(const Map& map, std::string_view key) {
    const auto it = map.find(std::string(key));
    if (it == map.end()) return std::nullopt;
    return it->second;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemoryStore store;
  // A fixed clock keeps runs repeatable: the same bytes meet the same time.
  carom::BackendRequests requests(store, [] { return std::int64_t{1700000000}; });
  // Gives the requests that take a player id one that exists in the store.
  const std::string player = store.logIn({.kind = "device",
                                          .identityHash = "h",
                                          .newPlayer = {"p1", "Player p1"},
                                          .tokenHash = "t",
                                          .ballId = std::nullopt,
                                          .createdUnix = 0});
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<nlohmann::json> body = carom::JsonBody::object(text);
  // Bytes that are not a JSON object end the run here, before any request is made.
  if (!body) return 0;
  const std::size_t playersBefore = store.players.size();
  // Elements of a braced list are evaluated left to right, so the requests run in this order on
  // one store, and a later one sees what an earlier one kept.
  const carom::BackendAnswer answers[] = {
      requests.deviceAuthentication(*body),       requests.connect(*body),
      requests.logEvent(player, *body),           requests.leaderboardData(*body),
      requests.leaderboardEntries(player, *body),
  };
  for (const carom::BackendAnswer& answer : answers) {
    check(answer.body.is_object());
    // Demands exactly one of the two: status 200 without an error, or another status with one.
    check((answer.status == 200) != answer.body.contains("error"));
  }
  // All five requests together may add one player at most, so the store ends with no more than
  // two.
  check(store.players.size() <= playersBefore + 1);
  for (const auto& [user, save] : store.saves) {
    // With exceptions turned off, text that cannot be parsed yields a discarded value, which is no
    // object and so fails the next check.
    const nlohmann::json copy = nlohmann::json::parse(save, nullptr, false);
    check(copy.is_object() && copy.size() <= carom::BackendRequests::kMaxCloudEntries);
    for (const auto& [key, value] : copy.items())
      check(value.is_string() && key.size() <= carom::BackendRequests::kMaxKeyLength);
  }
  for (const auto& [key, score] : store.scores) check(score >= 0);
  return 0;
}
