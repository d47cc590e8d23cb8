/*
 * Runs the backend service and talks to it over real connections on the loopback address. The
 * TEST_P cases are written once and run over both stores: a device login gives a token and a
 * player id, later requests carry the token, and results are read back through further requests or
 * straight from the store. They cover logins, cloud copies, refused requests, leaderboards, daily
 * tiers and support codes. The two tests at the end build a service of their own to check the bind
 * rule, the command line and HTTPS.
 */
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "platform/net/HttpClient.h"
#include "services/backend/server/BackendOptions.h"
#include "services/backend/server/BackendRequests.h"
#include "services/backend/server/BackendSecrets.h"
#include "services/backend/server/SqliteConnection.h"
#include "tests/services/backend/BackendStoresFixture.h"

namespace carom {
namespace {

using nlohmann::json;

// Status 0 means that no HTTP answer came at all. A body that is not JSON becomes nlohmann's
// discarded value instead of an exception, so a test can still report the status.
struct Reply {
  int status = 0;
  json body;
};

class BackendServiceTest : public BackendStoresFixture {
 protected:
  // Each request uses a client of its own, so the token is all that ties one request to the next.
  // An empty token sends no Authorization header, which is how the tests ask without a login.
  Reply postText(const std::string& path, const std::string& body, const std::string& token = {}) {
    httplib::Client client("127.0.0.1", backend->port());
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    const httplib::Result result = client.Post(path, headers, body, "application/json");
    if (!result) return {};
    return {result->status, json::parse(result->body, nullptr, false)};
  }
  // A request that declares a body far over the cap and sends only its start: the answer must
  // come from the declared length alone.
  Reply oversized(const std::string& path) {
    // Declares 64 * 1024 * 1024 = 67108864 bytes but sends little more than 4096, and the JSON
    // string is never closed. A server that waited for the rest would never get it.
    return raw("POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
               "Content-Length: " + std::to_string(64 * 1024 * 1024) + "\r\n\r\n{\"deviceId\":\"" +
               std::string(4096, 'a'));
  }
  // Sends `request` on a connection of its own, `pause` after connecting, and reads one answer.
  Reply raw(const std::string& request, std::chrono::milliseconds pause = {}) {
    // Uses a bare socket because the HTTP client would work out a true Content-Length and send at
    // once, and the callers need a false length or a delay. If the connection fails, the reply
    // keeps status 0.
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(backend->port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    Reply reply;
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
      // The pause falls between connecting and the first byte, so the server sees an open
      // connection with nothing on it.
      std::this_thread::sleep_for(pause);
      ::send(socket, request.data(), request.size(), MSG_NOSIGNAL);
      std::string answer;
      char buffer[4096];
      // Read the head, then as much body as it declares (the server need not close at once).
      std::size_t bodyAt = std::string::npos;
      std::size_t length = 0;
      // Ends when the server closes the connection (0) or on an error (negative), or through the
      // break below once the declared body is in.
      for (ssize_t n; (n = ::recv(socket, buffer, sizeof buffer, 0)) > 0;) {
        answer.append(buffer, static_cast<std::size_t>(n));
        // Looks for the blank line after the headers until it is found, as it may arrive split
        // over two reads. From then on bodyAt is set and the length is not worked out again.
        if (bodyAt == std::string::npos && (bodyAt = answer.find("\r\n\r\n")) != std::string::npos) {
          const std::size_t field = answer.find("Content-Length: ");
          // The field counts only if it stands before the blank line. When it is absent, find
          // gives npos, which is larger than bodyAt, so the length is 0. The 16 is the length of
          // "Content-Length: ".
          length = field < bodyAt ? std::stoul(answer.substr(field + 16)) : 0;
        }
        // A whole answer is the head up to bodyAt, 4 bytes of blank line and the body. Waiting for
        // that total, and not for the close, keeps the test from hanging on a connection the
        // server leaves open.
        if (bodyAt != std::string::npos && answer.size() >= bodyAt + 4 + length) break;
      }
      // "HTTP/1.1 " takes 9 characters, and the three after it are the status code.
      if (answer.starts_with("HTTP/1.1 ")) reply.status = std::stoi(answer.substr(9, 3));
      if (bodyAt != std::string::npos) reply.body = json::parse(answer.substr(bodyAt + 4, length), nullptr, false);
    }
    ::close(socket);
    return reply;
  }
  Reply post(const std::string& path, const json& body, const std::string& token = {}) {
    return postText(path, body.dump(), token);
  }
  // A device login: the session token and the player id.
  std::pair<std::string, std::string> login(const std::string& deviceId) {
    // The ball id sent with the login is the one that the test of hostile requests still expects
    // for player B at its end.
    const Reply reply =
        post("/auth/device", {{"deviceId", deviceId}, {"scriptData", {{"wumbleBallId", "standard_wumble"}}}});
    EXPECT_EQ(reply.status, 200) << reply.body.dump();
    return {reply.body.value("authToken", ""), reply.body.value("userId", "")};
  }
  // Logs the device in again, since the login reply is what carries the cloud copy. A player
  // without one gives a null value, so tests can tell no copy from an empty one.
  json cloudCopyOf(const std::string& deviceId) {
    return post("/auth/device", {{"deviceId", deviceId}})
        .body.value("scriptData", json::object())
        .value("cloudSave", json());
  }
  Reply upload(const std::string& token, const json& data) {
    return post("/event", {{"eventKey", "UpdateCloudSave"}, {"DATA", data}}, token);
  }

  const std::string deviceA = "0123456789abcdef0123456789abcdef";
  const std::string deviceB = "fedcba9876543210fedcba9876543210";
};

// Follows one device through two logins, an upload and a restart, with a second device beside it
// to show that copies are kept apart.
TEST_P(BackendServiceTest, DeviceLoginsKeepOnePlayerPerDeviceAndItsCloudCopyAcrossARestart) {
  const Reply first = post("/auth/device", {{"deviceId", deviceA}});
  ASSERT_EQ(first.status, 200);
  EXPECT_TRUE(BackendSecrets::looksLikeToken(first.body["authToken"].get<std::string>()));
  EXPECT_TRUE(first.body["newPlayer"].get<bool>());
  // Before the first upload the key is left out altogether, not sent as null.
  EXPECT_FALSE(first.body["scriptData"].contains("cloudSave"));
  // The second login of the same device must find the same player but hand out a new token.
  const auto [tokenA, playerA] = login(deviceA);
  EXPECT_EQ(playerA, first.body["userId"]);
  EXPECT_NE(tokenA, first.body["authToken"]);

  const Reply account = post("/account", json::object(), tokenA);
  ASSERT_EQ(account.status, 200);
  EXPECT_EQ(account.body["userId"], playerA);
  EXPECT_FALSE(account.body["displayName"].get<std::string>().empty());

  ASSERT_EQ(upload(tokenA, {{"gameid", "game-a"}, {"gamestate", "state of A"}}).status, 200);
  const auto [tokenB, playerB] = login(deviceB);
  EXPECT_NE(playerB, playerA);
  EXPECT_TRUE(cloudCopyOf(deviceB).is_null());

  // The store has to bring back the cloud copy and also the session: the token issued before the
  // stop is used again below without a new login.
  backend->stop();
  ASSERT_TRUE(backend->start());
  EXPECT_EQ(cloudCopyOf(deviceA), json({{"gameid", "game-a"}, {"gamestate", "state of A"}}));
  EXPECT_EQ(post("/account", json::object(), tokenA).body["userId"], playerA) << "sessions outlive a restart";
}

// The tests' service answers once per connection; a request slow to arrive on a busy machine is
// still answered, not dropped with its connection.
TEST_P(BackendServiceTest, ARequestArrivingLateOnItsConnectionIsAnswered) {
  // The connection stays idle for 300 ms before the request's first byte.
  const Reply late = raw("GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", std::chrono::milliseconds(300));
  EXPECT_EQ(late.status, 200);
  EXPECT_EQ(late.body, json({{"available", true}}));
}

TEST_P(BackendServiceTest, TokensAndDeviceIdsAreStoredOnlyAsTheirHashes) {
  const auto [token, player] = login(deviceA);
  // Sessions are stored under the SHA-256 of the token. Looking up the hash finds the player, and
  // looking up the token itself finds nobody.
  EXPECT_EQ(backend->store().playerForSession(BackendSecrets::sha256Hex(token)), player);
  EXPECT_EQ(backend->store().playerForSession(token), std::nullopt);
  // What follows reads the database files directly, which makes sense for the SQLite store alone.
  if (GetParam() != "SQLite") return;
  std::string bytes;
  // The write-ahead log is read as well, because recent commits may still be there and not yet in
  // the main file. A file that is absent adds no bytes.
  for (const char* name : {"backend.sqlite3", "backend.sqlite3-wal"}) {
    std::ifstream file(backend->folder() / name, std::ios::binary);
    bytes += std::string(std::istreambuf_iterator<char>(file), {});
  }
  // The player id is stored as it is, so finding it proves that the right data was read. Without
  // this check, the two searches that must find nothing would also pass on empty files.
  ASSERT_NE(bytes.find(player), std::string::npos);
  EXPECT_EQ(bytes.find(token), std::string::npos);
  EXPECT_EQ(bytes.find(deviceA), std::string::npos);
}

// Gives two players a cloud copy and one of them a score, sends requests that must be refused, and
// then compares the data with what was stored before. The checks at the end matter as much as the
// status codes: a request could be answered with an error and still have changed something.
TEST_P(BackendServiceTest, HostileRequestsGetCleanErrorsAndChangeNothing) {
  const auto [tokenA, playerA] = login(deviceA);
  const auto [tokenB, playerB] = login(deviceB);
  const json copyA = {{"gameid", "a"}, {"gamestate", "A's state"}};
  const json copyB = {{"gameid", "b"}, {"gamestate", "B's state"}};
  ASSERT_EQ(upload(tokenA, copyA).status, 200);
  ASSERT_EQ(upload(tokenB, copyB).status, 200);
  ASSERT_EQ(
      post("/event", {{"eventKey", "HSE"}, {"MAP", "main"}, {"LEVEL", 1}, {"SCORE", 500}, {"CHECK1", 0}, {"CHECK2", 0}},
           tokenA)
          .status,
      200);

  const std::string injection = "x'); DROP TABLE players; --";
  // Has the form of a real token but was never issued, so it has to fail at the session lookup and
  // not at a check of its form.
  const std::string forged = BackendSecrets::newToken();
  // Valid apart from who sends it. If one of the requests without a proper session got through, a
  // stored copy would read "hijacked".
  const json cloudEvent = {{"eventKey", "UpdateCloudSave"}, {"DATA", {{"gamestate", "hijacked"}}}};
  // errorField is the key expected inside the reply's error object, which names the part of the
  // request that was refused. It shows that the request failed for the intended reason and not for
  // some other one.
  struct Case {
    std::string path;
    std::string body;
    std::string token;
    int status;
    std::string errorField;
  };
  // The rows go from bodies that are not a JSON object, through wrong types and wrong tokens, to
  // fields that break their pattern or range. The row that sends playerB as its token shows that a
  // player id does not serve as one. The LEVEL of 1LL << 40 is 1099511627776, far beyond 32 bits.
  // Rows with tokenA are properly logged in, so there the field itself must cause the refusal.
  const Case cases[] = {
      {"/auth/device", "{\"deviceId\": \"0123456789abcdef", "", 400, "body"},
      {"/auth/device", "[\"" + deviceA + "\"]", "", 400, "body"},
      {"/auth/device", std::string(100000, '[') + std::string(100000, ']'), "", 400, "body"},
      {"/auth/device", json{{"deviceId", injection}}.dump(), "", 400, "deviceId"},
      {"/auth/device", json{{"deviceId", 1234567890123456789}}.dump(), "", 400, "deviceId"},
      {"/auth/device", json{{"deviceId", deviceA}, {"scriptData", {{"wumbleBallId", injection}}}}.dump(), "", 400,
       "scriptData"},
      {"/auth/connect", json{{"kind", "facebook"}, {"accessToken", "anything"}}.dump(), "", 403, "authentication"},
      {"/event", cloudEvent.dump(), "", 401, "authentication"},
      {"/event", cloudEvent.dump(), forged, 401, "authentication"},
      {"/event", cloudEvent.dump(), playerB, 401, "authentication"},
      {"/event", cloudEvent.dump(), "' OR '1'='1", 401, "authentication"},
      {"/event", json{{"eventKey", "UpdateCloudSave" + injection}, {"DATA", copyB}}.dump(), tokenA, 400, "eventKey"},
      {"/event", json{{"eventKey", "UpdateCloudSave"}, {"DATA", {{"gamestate", 7}}}}.dump(), tokenA, 400, "DATA"},
      {"/event", json{{"eventKey", "UpdateCloudSave"}, {"DATA", {{injection + std::string(64, 'k'), "v"}}}}.dump(),
       tokenA, 400, "DATA"},
      {"/event", json{{"eventKey", "UpdateWumbleBall"}, {"ID", injection}}.dump(), tokenA, 400, "ID"},
      {"/event",
       json{{"eventKey", "HSE"}, {"MAP", "main' OR '1'='1"}, {"LEVEL", 1}, {"SCORE", 9}, {"CHECK1", 0}, {"CHECK2", 0}}
           .dump(),
       tokenA, 400, "MAP"},
      {"/event",
       json{{"eventKey", "HSE"}, {"MAP", "main"}, {"LEVEL", 1LL << 40}, {"SCORE", 9}, {"CHECK1", 0}, {"CHECK2", 0}}
           .dump(),
       tokenA, 400, "LEVEL"},
      {"/event",
       json{{"eventKey", "HSE"},
            {"MAP", "main"},
            {"LEVEL", 1},
            {"SCORE", "9; DELETE FROM scores"},
            {"CHECK1", 0},
            {"CHECK2", 0}}
           .dump(),
       tokenA, 400, "SCORE"},
      {"/leaderboard/data", json{{"leaderboardShortCode", "HSL.LEVEL.1.MAP.main'--"}, {"entryCount", 5}}.dump(), tokenA,
       400, "leaderboardShortCode"},
      {"/leaderboard/data", json{{"leaderboardShortCode", "HSL.LEVEL.1.MAP.main"}, {"entryCount", 1000000}}.dump(),
       tokenA, 400, "entryCount"},
      {"/leaderboard/entries", json{{"leaderboards", {"HLL.MAP.main; DELETE FROM scores"}}}.dump(), tokenA, 400,
       "leaderboards"},
      {"/account", "not json at all", tokenA, 400, "body"},
      {"/no/such/path", "{}", tokenA, 404, "request"},
  };
  // Answered with 413 from the declared length, and the answer still has the same JSON error form
  // as the others.
  const Reply tooLarge = oversized("/auth/device");
  EXPECT_EQ(tooLarge.status, 413);
  EXPECT_TRUE(tooLarge.body.is_object() && tooLarge.body["error"].contains("request")) << tooLarge.body.dump();
  for (const Case& c : cases) {
    const Reply reply = postText(c.path, c.body, c.token);
    // Bodies are cut to 80 characters in the messages, as the nested one is 200000 long. EXPECT
    // lets the remaining rows run after a failure.
    EXPECT_EQ(reply.status, c.status) << c.path << " " << c.body.substr(0, 80);
    EXPECT_TRUE(reply.body.is_object() && reply.body["error"].contains(c.errorField))
        << c.path << " " << c.body.substr(0, 80) << " -> " << reply.body.dump().substr(0, 200);
  }
  // A's token only ever reaches A's own data, whatever the body names.
  ASSERT_EQ(post("/event", {{"eventKey", "UpdateWumbleBall"}, {"ID", "gold"}, {"userId", playerB}}, tokenA).status,
            200);

  EXPECT_EQ(cloudCopyOf(deviceA), copyA);
  EXPECT_EQ(cloudCopyOf(deviceB), copyB);
  // The request above named playerB in its body but carried A's token, so A's ball changed and B's
  // did not.
  EXPECT_EQ(backend->store().equippedBall(playerA), "gold");
  EXPECT_EQ(backend->store().equippedBall(playerB), "standard_wumble");
  const Reply board =
      post("/leaderboard/data", {{"leaderboardShortCode", "HSL.LEVEL.1.MAP.main"}, {"entryCount", 10}}, tokenB);
  ASSERT_EQ(board.status, 200);
  // One row with 500 means that none of the refused score events was stored.
  ASSERT_EQ(board.body["data"].size(), 1u);
  EXPECT_EQ(board.body["data"][0]["SCORE"], 500);
  // The device still leads to the same player, and B is not new either, so the players table came
  // through the DROP TABLE texts.
  EXPECT_EQ(post("/auth/device", {{"deviceId", deviceA}}).body["userId"], playerA);
  EXPECT_FALSE(post("/auth/device", {{"deviceId", deviceB}}).body["newPlayer"].get<bool>());
}

// Cloud text is free text, so it is not held to a pattern as ids are; it must come back exactly as
// sent, keys included. The sample mixes SQL, quotes, a backslash, LIKE wildcards, control
// characters, parameter marks such as $1 and ?1, and characters of two, three and four bytes in
// UTF-8.
TEST_P(BackendServiceTest, CloudTextFullOfSqlAndQuotesIsKeptExactly) {
  const auto [token, player] = login(deviceA);
  const json copy = {{"gameid", "'; DROP TABLE cloud_saves; --"},
                     {"gamestate", "a\"b'c\\d;%_\u00e9\u4e2d\U0001F600\n\t"},
                     {"' OR 1=1 --", "$1 ?1 :name @x"}};
  ASSERT_EQ(upload(token, copy).status, 200);
  EXPECT_EQ(cloudCopyOf(deviceA), copy);
}

// Three players post on level 3, one posts on level 4 and one reports a level reached. The boards
// are then read from the top and from the player's own place.
TEST_P(BackendServiceTest, LeaderboardsRankBestScoresAndFindThePlayersOwnRow) {
  // Each pair is the session token, then the player id, as login() returns them.
  std::vector<std::pair<std::string, std::string>> players;
  for (const char* device : {"aaaaaaaaaaaaaaaa1", "bbbbbbbbbbbbbbbb2", "cccccccccccccccc3"})
    players.push_back(login(device));
  // Posts one score and returns the HTTP status. The CHECK values are arbitrary here, one of them
  // negative, and the event is accepted with them.
  const auto score = [&](int player, int level, int value) {
    return post("/event",
                {{"eventKey", "HSE"},
                 {"MAP", "main"},
                 {"LEVEL", level},
                 {"SCORE", value},
                 {"CHECK1", -5},
                 {"CHECK2", 77}},
                players[player].first)
        .status;
  };
  ASSERT_EQ(score(0, 3, 300), 200);
  ASSERT_EQ(score(1, 3, 900), 200);
  ASSERT_EQ(score(2, 3, 600), 200);
  ASSERT_EQ(score(1, 3, 100), 200);  // a lower score keeps the best
  // A score on another level, which must not turn up on the level 3 board.
  ASSERT_EQ(score(0, 4, 50), 200);
  ASSERT_EQ(post("/event", {{"eventKey", "HLE"}, {"MAP", "main"}, {"LEVEL", 12}}, players[2].first).status, 200);

  const Reply top = post("/leaderboard/data",
                         {{"leaderboardShortCode", "HSL.LEVEL.3.MAP.main"},
                          {"social", false},
                          {"dontErrorOnNotSocial", true},
                          {"entryCount", 2}},
                         players[0].first);
  ASSERT_EQ(top.status, 200);
  // The best scores on level 3 are 900, 600 and 300. With entryCount 2, the reader's own 300 is
  // cut off, and being the one who asks does not add a row.
  ASSERT_EQ(top.body["data"].size(), 2u);
  EXPECT_EQ(top.body["data"][0]["userId"], players[1].second);
  EXPECT_EQ(top.body["data"][0]["SCORE"], 900);
  EXPECT_EQ(top.body["data"][0]["rank"], 1);
  EXPECT_EQ(top.body["data"][1]["SCORE"], 600);
  EXPECT_EQ(top.body["data"][1]["rank"], 2);

  const Reply own =
      post("/leaderboard/entries", {{"leaderboards", {"HSL.LEVEL.3.MAP.main", "HLL.MAP.main"}}}, players[0].first);
  ASSERT_EQ(own.status, 200);
  // The own row is found by rank wherever it stands: 300 comes third, although the list above
  // stopped at two.
  EXPECT_EQ(own.body["HSL.LEVEL.3.MAP.main"]["rank"], 3);
  EXPECT_EQ(own.body["HSL.LEVEL.3.MAP.main"]["SCORE"], 300);
  EXPECT_FALSE(own.body.contains("HLL.MAP.main")) << "no row where the player has posted nothing";
  const Reply levels =
      post("/leaderboard/data", {{"leaderboardShortCode", "HLL.MAP.main"}, {"entryCount", 5}}, players[0].first);
  ASSERT_EQ(levels.body["data"].size(), 1u);
  // Only the third player reported a level, so the board has one row, and it carries LEVEL where
  // the score boards carry SCORE.
  EXPECT_EQ(levels.body["data"][0]["LEVEL"], 12);
}

// Posts daily runs for three players and follows the tier each reply reports, then reads one
// tier's board and tries malformed days, scores and board codes.
TEST_P(BackendServiceTest, DailyScoresRankEachPlayerInTheTierTheirBestRunReached) {
  std::vector<std::pair<std::string, std::string>> players;
  for (const char* device : {"dddddddddddddddd1", "eeeeeeeeeeeeeeee2", "ffffffffffffffff3"})
    players.push_back(login(device));
  // Day and score are taken as json and not as int, so that the refused cases below can send text
  // in their place.
  const auto daily = [&](int player, json day, json value) {
    return post("/event",
                {{"eventKey", "TDHSE_C"},
                 {"TYPE", "seeded"},
                 {"DAY", day},
                 {"SCORE", value},
                 {"CHECK1", 1},
                 {"CHECK2", 2}},
                players[player].first);
  };
  const auto tier = [&](int player, int day) {
    return post("/event", {{"eventKey", "GHDT"}, {"TYPE", "seeded"}, {"DAY", day}}, players[player].first)
        .body["scriptData"]["tier"];
  };
  EXPECT_EQ(tier(0, 20270301), 0) << "no tier before a run";
  // The tier follows from the score of the run: in this test 1200 gives tier 2, 1500 gives 3 and
  // 3100 gives 5.
  EXPECT_EQ(daily(0, 20270301, 1200).body["scriptData"]["tier"], 2);
  EXPECT_EQ(daily(1, 20270301, 1500).status, 200);
  EXPECT_EQ(daily(2, 20270301, 1100).status, 200);
  // A worse run later that day keeps the tier and the score the player stands with.
  const Reply lower = daily(0, 20270301, 300);
  // The run of 300 is answered with an error entry in the body, and the next line shows that the
  // tier stays at 2.
  EXPECT_EQ(lower.body["error"]["error"], "LOWER_TIER");
  EXPECT_EQ(tier(0, 20270301), 2);
  EXPECT_EQ(daily(2, 20270301, 3100).body["scriptData"]["tier"], 5);
  EXPECT_EQ(tier(1, 20270301), 3);
  EXPECT_EQ(tier(1, 20270302), 0) << "each day starts afresh";

  const Reply board = post("/leaderboard/data",
                           {{"leaderboardShortCode", "TDHSL.DAY.20270301.TIER.2.TYPE.seeded"}, {"entryCount", 5}},
                           players[0].first);
  ASSERT_EQ(board.status, 200);
  ASSERT_EQ(board.body["data"].size(), 2u) << board.body.dump();
  // The board of tier 2 is led by the first player's 1200: the later 300 has not replaced it, and
  // the 1500 is absent because it belongs to tier 3.
  EXPECT_EQ(board.body["data"][0]["userId"], players[0].second);
  EXPECT_EQ(board.body["data"][0]["SCORE"], 1200);
  EXPECT_EQ(board.body["data"][0]["TIER"], 2);

  // In order: a month of 13, a day of zero, a day sent as text, a negative score, and a score sent
  // as text.
  const struct {
    json day;
    json value;
  } refused[] = {{20271301, 100}, {0, 100}, {"20270301", 100}, {20270301, -1}, {20270301, "100"}};
  for (const auto& bad : refused) EXPECT_EQ(daily(0, bad.day, bad.value).status, 400) << bad.day << bad.value;
  // Each code breaks the form in one place: tier 0, a tier with a leading zero, a day of seven
  // digits, a quote in the type, and another board name without a tier.
  for (const char* code : {"TDHSL.DAY.20270301.TIER.0.TYPE.seeded", "TDHSL.DAY.20270301.TIER.02.TYPE.seeded",
                           "TDHSL.DAY.2027031.TIER.2.TYPE.seeded", "TDHSL.DAY.20270301.TIER.2.TYPE.se'ed",
                           "TDHT.DAY.20270301.TYPE.seeded"}) {
    EXPECT_EQ(post("/leaderboard/data", {{"leaderboardShortCode", code}, {"entryCount", 5}}, players[0].first).status,
              400)
        << code;
  }
}

TEST_P(BackendServiceTest, ASupportCodeIsRedeemedOncePerPlayerAndOnlyForTheTokensOwner) {
  // Works on the same store as the running service, so a code issued here directly can be redeemed
  // over HTTP below.
  BackendRequests requests(backend->store(), [] { return std::int64_t{0}; });
  ASSERT_TRUE(requests.issueSupportCode("GIFT-1", json::array({{{"currency", 40}}})));
  EXPECT_FALSE(requests.issueSupportCode("GIFT 1' --", json::array())) << "codes keep to their pattern";
  EXPECT_FALSE(requests.issueSupportCode("GIFT-2", json{{"currency", 40}})) << "grants are a list of entries";
  // The redeem path takes a URL-encoded form, not JSON, so it cannot go through postText(). The
  // reply is JSON all the same.
  const auto form = [&](const std::string& body, const std::string& token) {
    httplib::Client client("127.0.0.1", backend->port());
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    const httplib::Result result = client.Post("/prod/redeem", headers, body, "application/x-www-form-urlencoded");
    return result ? Reply{result->status, json::parse(result->body, nullptr, false)} : Reply{};
  };
  const std::string first = login("device-redeem-first-0001").first;
  const std::string second = login("device-redeem-second-0002").first;

  // The refused claim must not use up the code: the same code is granted to the first player right
  // after it.
  EXPECT_EQ(form("supportid=GIFT-1", "").status, 401) << "a code is claimed for a known player only";
  // The form is decoded before the lookup: %2D is a hyphen, so "GIFT%2D1" names GIFT-1.
  const Reply granted = form("supportid=GIFT%2D1&gameid=Wumble&gamestate=e30%3D", first);
  EXPECT_EQ(granted.status, 200);
  EXPECT_EQ(granted.body, (json{{"message", "success"}, {"data", json::array({{{"currency", 40}}})}}));
  EXPECT_EQ(form("supportid=GIFT-1", first).body, (json{{"message", "claimed"}}));
  // A claim is recorded for the player and the code together, so the first player's claim does not
  // block the second.
  EXPECT_EQ(form("supportid=GIFT-1", second).body.value("message", ""), "success") << "once per player";
  EXPECT_EQ(form("supportid=NOPE", first).body, (json{{"message", "not found"}}));
  // Decodes to a quote, a semicolon and spaces, which break the code pattern, so it is refused
  // with 400. A well-formed code that does not exist is answered with "not found" instead.
  EXPECT_EQ(form("supportid=a%27%3B+DROP+TABLE+players", first).status, 400);
  // With the next check this marks the limit: 64 characters are looked up and not found, 65 are
  // refused before any lookup.
  EXPECT_EQ(form("supportid=" + std::string(64, 'A'), first).body, (json{{"message", "not found"}}));
  EXPECT_EQ(form("supportid=" + std::string(65, 'A'), first).status, 400) << "codes are at most 64 characters";
  EXPECT_EQ(form("", first).status, 400);
}

// Supplies the stores as parameters. GoogleTest runs a TEST_P body only for the parameters it is
// instantiated with, so a case added to this suite is covered by this line too.
CAROM_OVER_BOTH_STORES(BackendServiceTest);

}  // namespace
}  // namespace carom

namespace carom {
namespace {

// Checks two rules for starting the service: without a certificate it will not bind beyond
// loopback, and a command line is accepted only when it is complete and in range.
TEST(BackendServiceBindTest, PlainHttpIsServedOnLoopbackOnlyAndTheCommandLineNeedsADataFolder) {
  ScratchFolder scratch;
  SqlBackendStore store(std::make_unique<SqliteConnection>(scratch.path() / "backend.sqlite3"));
  std::vector<std::string> lines;
  BackendServiceOptions options;
  options.host = "0.0.0.0";
  options.port = 0;
  BackendService open(store, options, [&](const std::string& line) { lines.push_back(line); });
  EXPECT_FALSE(open.bind());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "refusing to serve plain HTTP on 0.0.0.0: give a certificate and key, or a loopback address");

  // The words are taken by value because argv needs writable characters. The pointers refer to
  // that copy, which lives until parse returns.
  const auto parse = [&](std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    return BackendOptions::parse(static_cast<int>(argv.size()), argv.data(), [](const std::string&) {});
  };
  // In order: no data folder, a port above 65535, an unknown option, and an option without its
  // value.
  EXPECT_FALSE(parse({"carom-backend", "--port", "8421"}));
  EXPECT_FALSE(parse({"carom-backend", "--data-dir", "d", "--port", "70000"}));
  EXPECT_FALSE(parse({"carom-backend", "--data-dir", "d", "--bogus", "1"}));
  EXPECT_FALSE(parse({"carom-backend", "--data-dir"}));
  const std::optional<BackendOptions> parsed = parse({"carom-backend", "--data-dir", "d", "--port", "0"});
  ASSERT_TRUE(parsed);
  // The host was not given, so the default must be the loopback address. Port 0 was given and is
  // valid: it lets the system pick a free port.
  EXPECT_EQ(parsed->service.host, "127.0.0.1");
  EXPECT_EQ(parsed->service.port, 0);
}

}  // namespace
}  // namespace carom

namespace carom {
namespace {

// Starts the service with a certificate made for this test and asks for its health twice with the
// game's own HTTP client, first without and then with that certificate as a trusted one.
TEST(BackendServiceTlsTest, WithACertificateTheServiceSpeaksHttpsThatTheGamesClientVerifies) {
  ScratchFolder scratch;
  const std::filesystem::path certificate = scratch.path() / "backend.pem";
  const std::filesystem::path key = scratch.path() / "backend.key";
  const std::string make =
      "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 1 -subj /CN=localhost "
      "-addext subjectAltName=DNS:localhost,IP:127.0.0.1 -keyout '" +
      key.string() + "' -out '" + certificate.string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(make.c_str()), 0);
  SqlBackendStore store(std::make_unique<SqliteConnection>(scratch.path() / "backend.sqlite3"));
  BackendServiceOptions options;
  options.port = 0;
  options.keepAliveSeconds = 0;
  options.certificateFile = certificate;
  options.keyFile = key;
  BackendService service(store, options, [](const std::string&) {});
  // Binding comes before the thread starts. The port was given as 0, so the real number is known
  // only after this call.
  ASSERT_TRUE(service.bind());
  // run() blocks until stop() is called, so it needs a thread of its own. The wait after it keeps
  // the first request from arriving before the service is ready; otherwise the refusal expected
  // below could come from that instead.
  std::thread serving([&] { service.run(); });
  while (!service.isRunning()) std::this_thread::yield();

  const std::string address = "https://localhost:" + std::to_string(service.port()) + "/health";
  // No CA file is set yet, so the self-signed certificate has no known issuer and the request must
  // end as a network error, not as an HTTP status.
  const auto untrusted = HttpClient::shared().send(HttpRequestOptions::get(address, 5));
  HttpClient::shared().finish(*untrusted);
  EXPECT_TRUE(untrusted->isNetworkError()) << "an unknown certificate is refused";
  // A self-signed certificate is its own issuer, so the same file serves as the CA.
  HttpClient::shared().setCaFile(certificate);
  const auto trusted = HttpClient::shared().send(HttpRequestOptions::get(address, 5));
  HttpClient::shared().finish(*trusted);
  // The client is shared by the whole process, so the setting is taken back before the checks, and
  // later tests do not inherit it.
  HttpClient::shared().setCaFile({});
  EXPECT_EQ(trusted->responseCode(), 200) << trusted->error();
  EXPECT_EQ(json::parse(trusted->text(), nullptr, false), json({{"available", true}}));
  // Makes run() return so that the thread can be joined. Without the join, destroying a running
  // std::thread would end the program.
  service.stop();
  serving.join();
}

}  // namespace
}  // namespace carom
