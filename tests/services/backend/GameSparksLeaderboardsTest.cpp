/*
 * Drives GameSparksController through a real HTTP round trip and checks the leaderboard rows it
 * hands back. SetUp boots the game and adds the controller only after the backend's address, key
 * and switch are in the configuration. A test logs in, puts rivals' scores into the backend's
 * store and then posts or reads through helpers. The controller answers by callback, so those
 * helpers pump the HTTP client and the game loop until the answer arrives or a step limit ends the
 * wait.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/config/EnvironmentController.h"
#include "platform/core/GameObject.h"
#include "platform/net/HttpClient.h"
#include "services/backend/GameSparksController.h"
#include "tests/foundation/support/BootedStateStore.h"
#include "tests/services/backend/BackendStoresFixture.h"

namespace carom {
namespace {

// The client's score posts and leaderboard reads against a real backend on a loopback port. The
// other players on a board are put straight into the backend's store.
class GameSparksLeaderboardsTest : public BackendStoresFixture {
 protected:
  void SetUp() override {
    BackendStoresFixture::SetUp();
    // A skip inside the base SetUp only leaves that function, so it has to be asked for here
    // before the backend is used.
    if (IsSkipped()) return;
    EnvironmentController& configuration = EnvironmentController::instance();
    configuration.addEnvironmentValueForKey(backend->url(), "GameSparksUrl");
    configuration.addEnvironmentValueForKey(std::string("test-key"), "GameSparksApiKey");
    configuration.addEnvironmentValueForKey(std::string("true"), "enable GameSparks");
    ASSERT_TRUE(state.boot());
    GameObject::create("GameSparksController")->addComponent<GameSparksController>();
  }
  void TearDown() override {
    // The controller's state is static and the configuration is one shared instance, so what SetUp
    // put into either would otherwise reach the next test.
    GameSparksController::resetClassState();
    for (const char* key : {"GameSparksUrl", "GameSparksApiKey", "enable GameSparks"}) {
      EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, key);
    }
  }
  // Pumps until the condition holds, at most 900 rounds, so a lost answer fails a test instead of
  // hanging it. Each round ends the running exchanges first and then steps the game. A condition
  // that already holds costs no step.
  bool settle(const std::function<bool()>& condition) {
    for (int i = 0; i < 900 && !condition(); ++i) {
      HttpClient::shared().finishAll();
      state.game.step();
    }
    return condition();
  }
  void logIn() {
    bool done = false;
    GameSparksController::ConnectToGameSparksWithDevice(false, [&](bool) { done = true; });
    // The callback alone is not enough: the login can be answered before the account's details
    // are, and the tests compare rows with MyUserId.
    ASSERT_TRUE(settle([&] { return done && !GameSparksController::MyUserId.empty(); }));
  }
  // Another player with a score on a board, posted `postedUnix` seconds into the epoch.
  void otherPlayer(const std::string& id, const std::string& board, std::int64_t score, std::int64_t postedUnix = 1) {
    BackendLogin login;
    login.kind = "device";
    login.identityHash = "hash-" + id;
    // The second field is the name shown on a board, so "p-high" appears there as "Player p-high".
    // The id also goes into both hashes to keep the players apart.
    login.newPlayer = {id, "Player " + id};
    login.tokenHash = "token-" + id;
    backend->store().logIn(login);
    backend->store().postScore(board, id, score, postedUnix);
  }
  // False covers both a refused post and one that was not answered within settle's limit.
  bool post(const std::string& map, int level, int score) {
    std::optional<bool> answer;
    GameSparksController::TryPostHighScore(map, level, score, [&](bool ok) { answer = ok; });
    settle([&] { return answer.has_value(); });
    return answer.value_or(false);
  }
  // No value means that no answer came, while an empty vector is an answer without rows; the tests
  // assert the first before they look at the rows.
  std::optional<std::vector<GameSparksScoreEntry>> highScores(const std::string& map, int level, int count, bool add) {
    std::optional<std::vector<GameSparksScoreEntry>> rows;
    GameSparksController::TryGetHighScores(map, level, count, add,
                                           [&](std::vector<GameSparksScoreEntry> got) { rows = std::move(got); });
    settle([&] { return rows.has_value(); });
    return rows;
  }
  // "name:rank:score" per row, "*" marking the player's own.
  static std::vector<std::string> shape(const std::vector<GameSparksScoreEntry>& rows) {
    std::vector<std::string> out;
    for (const GameSparksScoreEntry& row : rows) {
      // An own row of rank 2 with 500 points becomes "*2:500". The name is left out, so tests that
      // care about it compare UserName themselves.
      out.push_back((row.IsMe ? "*" : "") + std::to_string(row.Rank) + ":" + std::to_string(row.Score));
    }
    return out;
  }

  BootedStateStore state;
};

TEST_P(GameSparksLeaderboardsTest, APostedScoreShowsInOrderAmongTheOthersWithTheOwnRowMarked) {
  logIn();
  otherPlayer("p-high", "HSL.LEVEL.1.MAP.main", 900);
  otherPlayer("p-low", "HSL.LEVEL.1.MAP.main", 100);
  ASSERT_TRUE(post("main", 1, 500));
  EXPECT_TRUE(post("main", 1, 300)) << "a lower score is accepted and the best one kept";
  const auto rows = highScores("main", 1, 5, true);
  ASSERT_TRUE(rows);
  // The own 500 falls between 900 and 100. A row of 300 here would mean that the later, lower post
  // had overwritten the best score.
  EXPECT_EQ(shape(*rows), (std::vector<std::string>{"1:900", "*2:500", "3:100"}));
  EXPECT_EQ((*rows)[1].UserId, GameSparksController::MyUserId);
  EXPECT_EQ((*rows)[0].UserName, "Player p-high");
}

// Signed in but the account's details not yet answered: the own row is found among the top rows
// by the backend's answer for it, not added a second time.
TEST_P(GameSparksLeaderboardsTest, AReadBeforeTheAccountIsKnownMarksTheOwnRowOnce) {
  logIn();
  otherPlayer("p-high", "HSL.LEVEL.4.MAP.main", 900);
  ASSERT_TRUE(post("main", 4, 300));
  // Cleared only after logIn, which waits for this id, and after the post, so the score is already
  // on the board when the read runs without an id.
  GameSparksController::MyUserId.clear();
  const auto rows = highScores("main", 4, 5, true);
  ASSERT_TRUE(rows);
  EXPECT_EQ(shape(*rows), (std::vector<std::string>{"1:900", "*2:300"}));
}

TEST_P(GameSparksLeaderboardsTest, TheOwnRowBelowTheTopRowsReplacesTheLastOneOrComesAfterFewerRows) {
  logIn();
  // The rivals score 1000, 990, 980, 970 and 960, which puts the own score of 5 in sixth place.
  for (int i = 0; i < 5; ++i) otherPlayer("p" + std::to_string(i), "HSL.LEVEL.2.MAP.main", 1000 - i * 10);
  ASSERT_TRUE(post("main", 2, 5));
  const auto five = highScores("main", 2, 5, false);
  ASSERT_TRUE(five);
  // Five rows were asked for, so the rival with 960 gives way. The own row keeps its true rank of
  // 6 rather than taking the position it fills.
  EXPECT_EQ(shape(*five), (std::vector<std::string>{"1:1000", "2:990", "3:980", "4:970", "*6:5"}));
  const auto ten = highScores("main", 2, 10, false);
  ASSERT_TRUE(ten);
  // With room for ten rows nobody is dropped: five rivals and the own row make six.
  EXPECT_EQ(ten->size(), 6u);
  EXPECT_EQ(shape(*ten).back(), "*6:5");
}

TEST_P(GameSparksLeaderboardsTest, APlayerWithoutAScoreGetsTheNoScoreRowOnlyWhenOffered) {
  logIn();
  otherPlayer("p-only", "HSL.LEVEL.3.MAP.main", 50);
  // One row is asked for and the rival's 50 already fills it. The no-score row, with -1 as both
  // rank and score, takes that place instead of making the list longer.
  const auto offered = highScores("main", 3, 1, true);
  ASSERT_TRUE(offered);
  EXPECT_EQ(shape(*offered), (std::vector<std::string>{"*-1:-1"})) << "the full list gives up its last row";
  EXPECT_EQ(offered->front().UserName, GameSparksController::MyUserName);
  const auto notOffered = highScores("main", 3, 5, false);
  ASSERT_TRUE(notOffered);
  EXPECT_EQ(shape(*notOffered), (std::vector<std::string>{"1:50"}));

  std::optional<std::vector<GameSparksScoreEntry>> levels;
  // Nothing has been posted to this map's highest-level board, since the rival's score above went
  // to the board of level 3.
  GameSparksController::TryGetHighLevels("main", 5, [&](std::vector<GameSparksScoreEntry> got) { levels = got; });
  ASSERT_TRUE(settle([&] { return levels.has_value(); }));
  EXPECT_TRUE(levels->empty()) << "the highest-level board never adds the no-score row";
}

TEST_P(GameSparksLeaderboardsTest, BadArgumentsAndALoggedOutPlayerAnswerAtOnceWithoutARequest) {
  struct Case {
    const char* map;
    int level;
    int score;
    const char* logged;
  };
  // Each case breaks a single argument, in turn the map, the level and the score, and the logged
  // line must quote all three values as they were passed.
  const Case cases[] = {
      {"", 1, 10, "TryPostHighScore was passed an invalid value for map (), level (1), or score (10)"},
      {"main", -1, 10, "TryPostHighScore was passed an invalid value for map (main), level (-1), or score (10)"},
      {"main", 1, -5, "TryPostHighScore was passed an invalid value for map (main), level (1), or score (-5)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    // A list rather than a flag, so a callback that ran twice would fail. There is no settle here
    // either: the answer has to be in before the call returns.
    std::vector<bool> answers;
    GameSparksController::TryPostHighScore(c.map, c.level, c.score, [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(state.game.log().contains(c.logged));
  }
  std::vector<std::size_t> reads;
  // The first read has an empty map as well as no login, and it alone accounts for the invalid
  // value line checked below.
  GameSparksController::TryGetHighScores("", 1, 5, true, [&](auto rows) { reads.push_back(rows.size()); });
  GameSparksController::TryGetHighScores("main", 1, 5, true, [&](auto rows) { reads.push_back(rows.size()); });
  GameSparksController::TryGetHighLevels("main", 5, [&](auto rows) { reads.push_back(rows.size()); });
  EXPECT_EQ(reads, (std::vector<std::size_t>{0, 0, 0})) << "logged out, every read answers at once and empty";
  EXPECT_TRUE(state.game.log().contains("TryGetHighScores was passed an invalid value for map () or level (1)"));

  // A development build answers a post past the release's last level without sending it.
  EnvironmentController::instance().addEnvironmentValueForKey(std::string("5"), "max level number in release");
  // With the limit at 5, level 6 is answered false without a wait, while level 5 is still sent and
  // accepted further down.
  GameSparksController::developmentBuild = true;
  logIn();
  std::vector<bool> posts;
  GameSparksController::TryPostHighScore("main", 6, 10, [&](bool ok) { posts.push_back(ok); });
  // Level 0 is below the limit of 5 and is answered false all the same.
  GameSparksController::TryPostHighLevel("main", 0, [&](bool ok) { posts.push_back(ok); });
  EXPECT_EQ(posts, (std::vector<bool>{false, false}));
  EXPECT_TRUE(post("main", 5, 10));
  GameSparksController::developmentBuild = false;
  // TearDown's list of keys does not include this limit, so the test withdraws it itself.
  EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, "max level number in release");
  // A false answer alone would not show that nothing was sent, so the store is asked directly for
  // a row of level 6.
  EXPECT_FALSE(backend->store().rowFor("HSL.LEVEL.6.MAP.main", GameSparksController::MyUserId));
}

TEST_P(GameSparksLeaderboardsTest, TheHighestLevelBoardRanksTheMapsPlayersByLevel) {
  logIn();
  // On this board the score is the level reached. The levels are 40, 12 and 3, and a read of two
  // rows cuts off the 3.
  otherPlayer("p-far", "HLL.MAP.main", 40);
  otherPlayer("p-near", "HLL.MAP.main", 3);
  std::optional<bool> posted;
  GameSparksController::TryPostHighLevel("main", 12, [&](bool ok) { posted = ok; });
  ASSERT_TRUE(settle([&] { return posted.has_value(); }));
  EXPECT_TRUE(*posted);
  std::optional<std::vector<GameSparksScoreEntry>> levels;
  GameSparksController::TryGetHighLevels("main", 2, [&](std::vector<GameSparksScoreEntry> got) { levels = got; });
  ASSERT_TRUE(settle([&] { return levels.has_value(); }));
  EXPECT_EQ(shape(*levels), (std::vector<std::string>{"1:40", "*2:12"}));
}

// A TEST_P body runs only when its suite is instantiated with parameters, so the tests above
// depend on this line.
CAROM_OVER_BOTH_STORES(GameSparksLeaderboardsTest);

}  // namespace
}  // namespace carom
