/*
 * Plays level 1 as two players against a backend on loopback and reads the leaderboard strip of
 * the level detail as text. The fixture owns the backend and sets the configuration keys before a
 * session boots. Each session is a whole game in its own block, so one is torn down before the
 * next starts. A session boots, logs in, wins with a chosen bonus and then lists the rows. The
 * first player's data folder is copied so that a third session can return as that player.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/config/EnvironmentController.h"
#include "meta/mapscreen/MapPanel.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/core/Objects.h"
#include "platform/files/FileWriter.h"
#include "platform/net/HttpClient.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "playfield/aim/DragInput.h"
#include "screens/leaderboard/GameSparksScoreDisplay.h"
#include "screens/leaderboard/LeaderboardStripTemplate.h"
#include "screens/leaderboard/LevelLeaderboardStrip.h"
#include "screens/leveldetail/LevelDetailPanel.h"
#include "screens/levelsuccess/GameSuccessPanel.h"
#include "services/backend/GameSparksController.h"
#include "tests/app/PlayableGame.h"
#include "tests/support/backend/LoopbackBackend.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

// One player's game against the backend on loopback, in its own data folder (an empty path is a
// fresh one). Each frame waits for the exchanges in flight, so answers arrive by the next frame.
class BoardSession : public PlayableGame {
 public:
  explicit BoardSession(const fs::path& dataFolder) : PlayableGame(dataFolder) {
    RenderSystem::current()->resize(1080, 1920);
  }
  // Overrides the pure virtual of testing::Test so that sessions can be created as plain local
  // objects. gtest does not run such an object, so the caller has to boot it.
  void TestBody() override {}
  using PlayableGame::bootToTheEnd;
  using PlayableGame::test;

  // The backend is another process: on a loaded machine its answers can take longer than the frames
  // take to step, so a condition not met by then gets a minute of real time more.
  bool settle(const std::function<bool()>& condition, int frames = 600) {
    // Taken on entry, so the time spent stepping the first `frames` frames counts towards the 60
    // seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The condition is tested before each step, so one that already holds costs no frame. Up to
    // `frames` steps run at full speed whatever the clock says; after that each step sleeps 20 ms
    // first, until the deadline.
    for (int i = 0; !condition() && (i < frames || std::chrono::steady_clock::now() < deadline); ++i) {
      if (i >= frames) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      stepFrames(1);
    }
    return condition();
  }
  void stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      HttpClient::shared().finishAll();
      test.step();
    }
  }
  bool logIn() {
    if (GameSparksController::IsLoggedIn()) return true;
    bool answered = false;
    GameSparksController::ConnectToGameSparksWithDevice(false, [&](bool) { answered = true; });
    // The callback's own result is ignored: it only ends the wait, and the login state decides
    // success. An answer that refuses the login therefore returns false without waiting for the
    // timeout.
    return settle([&] { return answered; }) && GameSparksController::IsLoggedIn();
  }
  // Level 1 won with `bonus` points on top of the start; the success screen posts the score.
  int winLevelOne(int bonus) {
    MapPanel::tryStartLevel(1, "", "main");
    PlaytimeOverseer* director = PlaytimeOverseer::instance();
    EXPECT_TRUE(settle([] { return DragInput::isActiveAndWaitingForDragInput(); }));
    // Awarded before the level is completed, so that the bonus is part of the final score. The two
    // players' different bonuses are what fixes their order on the board.
    director->scoring().awardScore(bonus);
    director->levelCompleted();
    EXPECT_TRUE(settle([] { return MenuController::panelIsShowing(GameSuccessPanel::kPanelName); }));
    const int score = director->scoreThisLevel();
    // Three seconds of frames on the success screen give the score post time to go out and be
    // answered before the map button leaves it.
    stepFrames(3 * kFramesPerSecond);
    findObjectOfType<GameSuccessPanel>()->mapButtonWasPressed();
    EXPECT_TRUE(settle([] { return MenuController::panelIsShowing(MapPanel::kPanelName); }));
    return score;
  }
  // The level detail's strip for level 1 once its rows are in: "rank:score" each, "*" before the
  // player's own, whose face must be the marked one.
  std::vector<std::string> detailRows() {
    LevelDetailPanel::showLevelDetail(1, std::nullopt, std::string("main"));
    std::vector<std::string> rows;
    // Looked up again on every poll, since the panel may not exist yet; the helpers below treat a
    // null strip as having no rows and no messages.
    const auto detailStrip = [] {
      LevelDetailPanel* detail = findObjectOfType<LevelDetailPanel>();
      return detail ? detail->gameSparksParent.get() : nullptr;
    };
    const auto shownRows = [&] {
      std::vector<GameSparksScoreDisplay*> shown;
      LevelLeaderboardStrip* strip = detailStrip();
      if (!strip || !strip->scoreDisplayScroll.get()) return shown;
      for (GameSparksScoreDisplay* row :
           strip->scoreDisplayScroll->content->gameObject()->getComponentsInChildren<GameSparksScoreDisplay>()) {
        // Inactive row objects under the content are skipped, so they count neither as an answer
        // nor as a result.
        if (row->gameObject()->activeSelf()) shown.push_back(row);
      }
      return shown;
    };
    // Takes a pointer to member so that one helper serves both message objects. It asks for
    // activeInHierarchy, because an object that is active itself is still not visible under an
    // inactive parent.
    const auto shows = [&](Ref<GameObject> LevelLeaderboardStrip::*part) {
      LevelLeaderboardStrip* strip = detailStrip();
      GameObject* shown = strip ? (strip->*part).get() : nullptr;
      return shown && shown->activeInHierarchy();
    };
    const auto answeredWithoutRows = [&] {
      return shows(&LevelLeaderboardStrip::gameSparksNoScores) || shows(&LevelLeaderboardStrip::gameSparksLogInParent);
    };
    // A strip answered before the score was stored says "no scores": a player opening the screen
    // again asks again.
    if (settle([&] { return !shownRows().empty() || answeredWithoutRows(); }) && shownRows().empty()) {
      // Reached only when a message was shown instead of rows. If the wait ran out with no answer
      // at all, settle returned false and the strip is not asked again.
      std::cerr << "level strip answered without rows (no scores: "
                << shows(&LevelLeaderboardStrip::gameSparksNoScores)
                << ", logged in: " << GameSparksController::IsLoggedIn() << "); asking again\n";
      // The panel is hidden and given a second of frames before it is shown again, so that the
      // second showing is a new opening.
      MenuController::hideUI(LevelDetailPanel::kPanelName);
      stepFrames(kFramesPerSecond);
      LevelDetailPanel::showLevelDetail(1, std::nullopt, std::string("main"));
    }
    EXPECT_TRUE(settle([&] { return !shownRows().empty(); }));
    stepFrames(kFramesPerSecond);
    const SvgDocument* marked = Sprite::fromLibrary(LeaderboardStripTemplate::kOwnRowArt).vector;
    for (GameSparksScoreDisplay* row : shownRows()) {
      // Comparing the two booleans checks both directions: the own row must carry the marked art,
      // and another player's row must not.
      EXPECT_EQ(row->isMe(), row->isMeImage->sprite.vector == marked) << "the marker follows the own row";
      // An own row with rank 2 and score 900 becomes "*2:900"; the same row of another player
      // becomes "2:900".
      rows.push_back((row->isMe() ? "*" : "") + row->rankLabel->text + ":" + std::to_string(row->shownScore()));
    }
    return rows;
  }
  void screenshot(const std::string& name) {
    EXPECT_TRUE(saveScreen("leaderboards", name)) << name;
  }
};

class LevelLeaderboardPlayTest : public ::testing::Test {
 protected:
  // The url can be read only once the backend runs, so that is asserted first.
  void SetUp() override {
    ASSERT_TRUE(backend.running());
    setKey(backend.url(), "GameSparksUrl");
    setKey("test-key", "GameSparksApiKey");
    setKey("true", "enable GameSparks");
    setKey("true", "enable per level leaderboards");
  }
  // Covers the same four keys as SetUp; a key added there needs its entry here too.
  void TearDown() override {
    GameSparksController::resetClassState();
    for (const char* key :
         {"GameSparksUrl", "GameSparksApiKey", "enable GameSparks", "enable per level leaderboards"}) {
      EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, key);
    }
  }
  static void setKey(const std::string& value, const char* key) {
    EnvironmentController::instance().addEnvironmentValueForKey(value, key);
  }

  LoopbackBackend backend;
};

TEST_F(LevelLeaderboardPlayTest, TwoPlayersWinLevelOneAndEachSeesBothRowsInOrderWithItsOwnMarked) {
  std::string pattern = (fs::temp_directory_path() / "carom-boards-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so the path is taken from `pattern` only after
  // this call.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path keptA = pattern;
  int scoreA = 0, scoreB = 0;
  {
    BoardSession first({});
    ASSERT_TRUE(first.bootToTheEnd());
    ASSERT_TRUE(first.logIn());
    scoreA = first.winLevelOne(300);
    EXPECT_EQ(first.detailRows(), std::vector<std::string>{"*1:" + std::to_string(scoreA)});
    // Waits for queued writes before the copy; otherwise the kept folder could lack the stored
    // login that the third session depends on.
    FileWriter::shared().drain();
    fs::copy(first.test.dataFolder(), keptA, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  // logIn returns early while IsLoggedIn() is true, so a login left over from the first player
  // would make the second one play under the same account.
  GameSparksController::resetClassState();
  {
    BoardSession second({});
    ASSERT_TRUE(second.bootToTheEnd());
    ASSERT_TRUE(second.logIn());
    scoreB = second.winLevelOne(900);
    // The expected rows below put the second player at rank 1, which holds only if this score is
    // strictly higher.
    ASSERT_GT(scoreB, scoreA);
    EXPECT_EQ(second.detailRows(),
              (std::vector<std::string>{"*1:" + std::to_string(scoreB), "2:" + std::to_string(scoreA)}));
    second.screenshot("level_detail_second_player");
  }
  GameSparksController::resetClassState();
  {
    // The first player comes back: the stored device login is made again at the boot.
    BoardSession again(keptA);
    ASSERT_TRUE(again.bootToTheEnd());
    ASSERT_TRUE(again.settle([] { return GameSparksController::IsLoggedIn(); }));
    EXPECT_EQ(again.detailRows(),
              (std::vector<std::string>{"1:" + std::to_string(scoreB), "*2:" + std::to_string(scoreA)}));
    again.screenshot("level_detail_first_player");
  }
}

}  // namespace
}  // namespace carom
