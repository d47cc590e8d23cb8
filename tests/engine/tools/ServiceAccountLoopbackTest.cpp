/*
 * Runs GoogleAPIController's service account flow against a loopback https server that plays both
 * the token endpoint and the spreadsheet service. A signed assertion is exchanged for a numbered
 * token, the token is sent with each sheet request, and the rows come back to the callback as
 * tab-separated lines. Time for token expiry comes from a clock the tests set by hand, while
 * waiting for the server uses real time. What the server receives is recorded under a mutex,
 * because its handlers run on other threads.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/logging/KDebug.h"
#include "engine/tools/GoogleAPIController.h"
#include "platform/net/HttpClient.h"
#include "tests/engine/tools/ThrowawayServiceKey.h"
#include "tests/support/TestGame.h"
#include "tests/support/net/LoopbackHttpsServer.h"

namespace carom {
namespace {

// Seconds on the controller's clock when a test begins; the assertion's iat and exp claims are
// checked against it.
constexpr double kStart = 1'000'000.0;

// Stand-ins for the token endpoint and the spreadsheet service on loopback https.
class ServiceAccountLoopbackTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    key_ = new ThrowawayServiceKey();
    peer_ = new LoopbackHttpsServer();
    httplib::SSLServer& server = peer_->server();
    server.Post("/token", [](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      assertions_.push_back(req.get_param_value("assertion"));
      grantTypes_.push_back(req.get_param_value("grant_type"));
      // Tokens are numbered by the assertions received since SetUp: the first is tok-1 and a
      // renewal gives tok-2, so a header shows which token was used.
      const std::string token = "tok-" + std::to_string(assertions_.size());
      res.set_content(R"({"access_token":")" + token + R"(","token_type":"Bearer","expires_in":3600})",
                      "application/json");
    });
    // Records nothing, so tokenRequests() counts only requests to /token.
    server.Post("/refusing-token", [](const httplib::Request&, httplib::Response& res) {
      res.status = 400;
      res.set_content(R"({"error":"invalid_grant"})", "application/json");
    });
    // Lists the ids and titles of the tabs, which lets a test ask for a tab by id (0 is Config, 7
    // is Level Set) although the values route below knows titles only.
    server.Get(R"(/v4/spreadsheets/doc1)", [](const httplib::Request& req, httplib::Response& res) {
      if (!authorised(req, res)) return;
      res.set_content(R"({"sheets":[{"properties":{"sheetId":0,"title":"Config"}},)"
                      R"({"properties":{"sheetId":7,"title":"Level Set"}}]})",
                      "application/json");
    });
    server.Get(R"(/v4/spreadsheets/doc1/values/(.+))", [](const httplib::Request& req, httplib::Response& res) {
      if (!authorised(req, res)) return;
      const std::string title = req.matches[1];
      // Only the status changes here; the code goes on to fill in a body, and an unknown title
      // replaces the 400 with 404.
      if (req.get_param_value("majorDimension") != "ROWS") res.status = 400;
      if (title == "Config") {
        // The third row is empty on purpose: it must survive as a blank line in the text.
        res.set_content(R"({"values":[["defineLevel","1","a"],["::bootstrap"],[]]})", "application/json");
      } else if (title == "Level Set") {
        res.set_content(R"({"values":[["","x"]]})", "application/json");
      } else {
        res.status = 404;
        res.set_content(R"({"error":{"code":404}})", "application/json");
      }
    });
    peer_->start();
  }
  static void TearDownTestSuite() {
    delete peer_;
    delete key_;
  }

  // Records the Authorization header, then accepts it if it starts with the token prefix. On false
  // the 401 answer is already filled in, so the caller has only to return. It takes the mutex
  // itself, so a handler must not hold it when calling.
  static bool authorised(const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex_);
    authorizations_.push_back(req.get_header_value("Authorization"));
    if (authorizations_.back().rfind("Bearer tok-", 0) == 0) return true;
    res.status = 401;
    res.set_content(R"({"error":"unauthenticated"})", "application/json");
    return false;
  }

  void SetUp() override {
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    HttpClient::shared().setCaFile(peer_->caFile());
    // The clock captures this fixture, so TearDown has to put the system clock back before the
    // fixture is destroyed.
    GoogleAPIController::clock = [this] { return now; };
    std::lock_guard lock(mutex_);
    assertions_.clear();
    grantTypes_.clear();
    authorizations_.clear();
  }
  void TearDown() override {
    GoogleAPIController::clock = &GoogleAPIController::systemSeconds;
    HttpClient::shared().setCaFile({});
    KDebug::SetLogLevel(KDebug::LogLevel::None);
  }

  // Builds complete settings that point at the loopback server; tests vary the token path or
  // change a field of the returned copy to provoke a failure.
  ServiceAccountSettings settings(const std::string& tokenPath = "/token") const {
    ServiceAccountSettings s;
    s.tokenEndpoint = peer_->url(tokenPath);
    s.issuer = "tools@example.invalid";
    s.scope = "https://www.googleapis.com/auth/spreadsheets.readonly";
    s.keyContainer = key_->container();
    s.password = ThrowawayServiceKey::kPassword;
    s.spreadsheetServiceAddress = peer_->url("/v4/spreadsheets/");
    s.webApiBaseAddress = peer_->url("/");
    return s;
  }

  // Steps frames until the condition holds or ten seconds of real time have passed: the loopback
  // peer answers on its own threads, in real time.
  bool stepUntilAnswered(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is tested before the first step, so a callback that has already run costs no
    // frame.
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      game.step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // Reads the sheet and steps the game until the one answer arrives.
  std::optional<std::string> readSheet(std::vector<std::string> tabs) {
    std::optional<std::string> text;
    int calls = 0;
    GoogleAPIController::requestSpreadsheet("doc1", std::move(tabs), [&](const std::string& result) {
      text = result;
      ++calls;
    });
    EXPECT_TRUE(stepUntilAnswered([&] { return calls > 0; }));
    // A few more frames give a second callback the chance to arrive and break the count below.
    game.step(3);
    EXPECT_EQ(calls, 1);
    return text;
  }

  // Locks the mutex, which is not recursive, so it must be called outside any block that holds it.
  static std::size_t tokenRequests() {
    std::lock_guard lock(mutex_);
    return assertions_.size();
  }

  static inline ThrowawayServiceKey* key_ = nullptr;
  static inline LoopbackHttpsServer* peer_ = nullptr;
  static inline std::mutex mutex_;
  static inline std::vector<std::string> assertions_;
  static inline std::vector<std::string> grantTypes_;
  static inline std::vector<std::string> authorizations_;

  TestGame game;
  // Moves only when a test assigns it; the clock set in SetUp reads it on every call.
  double now = kStart;
};

TEST_F(ServiceAccountLoopbackTest, ASheetBecomesConfigurationLinesWithATokenReusedUntilItsMargin) {
  GoogleAPIController::Instance()->setSettings(settings());
  // Each cell is followed by a tab and each row by a newline, so the empty third row leaves a bare
  // newline and an empty first cell leaves a leading tab.
  const std::string config = "defineLevel\t1\ta\t\n::bootstrap\t\n\n";
  const std::string levels = "\tx\t\n";

  // Asks for one tab by id and the other by title; the texts may be joined in either order.
  const std::optional<std::string> first = readSheet({"0", "Level Set"});
  ASSERT_TRUE(first);
  EXPECT_TRUE(*first == config + levels || *first == levels + config) << *first;
  // Stops the test here if no assertion arrived, since the block below reads element 0 of the
  // recorded lists.
  ASSERT_EQ(tokenRequests(), 1u);

  {
    std::lock_guard lock(mutex_);
    EXPECT_EQ(grantTypes_[0], "urn:ietf:params:oauth:grant-type:jwt-bearer");
    const std::string& jwt = assertions_[0];
    EXPECT_TRUE(key_->verifies(jwt));
    const std::size_t dot = jwt.find('.');
    EXPECT_EQ(ThrowawayServiceKey::base64UrlDecode(jwt.substr(0, dot)), R"({ "alg":"RS256","typ":"JWT"})");
    // The claims lie between the first and the last dot. In aa.bbb.c these are at 2 and 6, so the
    // length is 6 - 2 - 1 = 3. The result is compared as exact text, so the order of the claims
    // counts.
    const std::string claims = ThrowawayServiceKey::base64UrlDecode(jwt.substr(dot + 1, jwt.rfind('.') - dot - 1));
    EXPECT_EQ(claims, R"({"iss":"tools@example.invalid","scope":"https://www.googleapis.com/auth/)"
                      R"(spreadsheets.readonly","aud":")" +
                          peer_->url("/token") + R"(","exp":1003600,"iat":1000000})");
    for (const std::string& header : authorizations_) EXPECT_EQ(header, "Bearer tok-1");
  }

  // The token was issued at kStart for 3600 s. At 3299 s it has 301 s left and is reused; at 3300
  // s exactly 300 s remain and a new one is fetched.
  now = kStart + 3299;
  EXPECT_TRUE(readSheet({"Config"}));
  EXPECT_EQ(tokenRequests(), 1u);

  now = kStart + 3300;
  EXPECT_EQ(readSheet({"Config"}), config);
  EXPECT_EQ(tokenRequests(), 2u);

  // Neither tokens nor signed assertions may reach the log; every token issued here contains tok-,
  // so searching for that prefix covers them all.
  for (const LogEntry& entry : game.log().entries()) {
    EXPECT_EQ(entry.message.find("tok-"), std::string::npos) << entry.message;
    std::lock_guard lock(mutex_);
    for (const std::string& jwt : assertions_) EXPECT_EQ(entry.message.find(jwt), std::string::npos);
  }
}

TEST_F(ServiceAccountLoopbackTest, ARefusedTokenRequestCallsBackWithItsError) {
  GoogleAPIController::Instance()->setSettings(settings("/refusing-token"));
  // The two requests report the same refusal differently: a spreadsheet request answers with empty
  // text, while the achievements request below passes on the server's error body.
  EXPECT_EQ(readSheet({"Config"}), "");

  std::optional<std::string> answer;
  GoogleAPIController::requestAllAchievements("app", [&answer](const std::string& text) { answer = text; });
  ASSERT_TRUE(stepUntilAnswered([&] { return answer.has_value(); }));
  EXPECT_NE(answer->find("invalid_grant"), std::string::npos);
  EXPECT_FALSE(GoogleAPIController::Instance()->ready());
  EXPECT_TRUE(game.log().contains("[GoogleAPIController] Error authenticating: "));
}

TEST_F(ServiceAccountLoopbackTest, EmptyListsCallBackAtOnce) {
  GoogleAPIController::Instance()->setSettings(settings());
  int calls = 0;
  GoogleAPIController::requestSpreadsheet(std::vector<GoogleDocUri>{}, [&calls](const std::string& text) {
    EXPECT_EQ(text, "");
    ++calls;
  });
  // No frame has been stepped yet, so the callback must have run inside the call itself.
  EXPECT_EQ(calls, 1);
  const std::optional<std::string> none = readSheet({});
  EXPECT_EQ(none, "");
}

TEST_F(ServiceAccountLoopbackTest, SeveralSpreadsheetsCallBackOnceWithEveryText) {
  GoogleAPIController::Instance()->setSettings(settings());
  GoogleDocUri defaults;
  defaults.googleDocID = "doc1";
  GoogleDocUri levels;
  levels.googleDocID = "doc1";
  levels.sheetIds = {"7"};
  int calls = 0;
  std::string combined;
  // The entry without sheet ids yields the Config tab.
  GoogleAPIController::requestSpreadsheet(std::vector<GoogleDocUri>{defaults, levels}, [&](const std::string& text) {
    combined = text;
    ++calls;
  });
  ASSERT_TRUE(stepUntilAnswered([&] { return calls > 0; }));
  game.step(3);
  EXPECT_EQ(calls, 1);
  // Comparing lengths accepts either order of the texts: 31 characters for Config plus 4 for Level
  // Set make 35.
  EXPECT_EQ(combined.size(), std::string("defineLevel\t1\ta\t\n::bootstrap\t\n\n\tx\t\n").size());
}

TEST_F(ServiceAccountLoopbackTest, AKeyThatDoesNotOpenFailsBeforeAnythingIsSent) {
  ServiceAccountSettings wrong = settings();
  // Without the key no assertion can be signed, so the token endpoint sees no request, yet the
  // caller still gets its one callback with empty text.
  wrong.password = "not-the-password";
  GoogleAPIController::Instance()->setSettings(wrong);
  EXPECT_EQ(readSheet({"Config"}), "");
  EXPECT_EQ(tokenRequests(), 0u);
  EXPECT_TRUE(game.log().contains("the key container cannot be opened"));
}

}  // namespace
}  // namespace carom
