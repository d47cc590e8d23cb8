#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/random/KuldraRandom.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "levels/catalogue/LevelController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "playfield/aim/DragInput.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "tests/app/PlayableGame.h"

namespace carom {
namespace {

constexpr int kDefaultLevels = 30;
constexpr int kSoakTurns = 80;

// The suite plays the first thirty levels; scripts/soak can play more through CAROM_SOAK_LEVELS.
int levelsToPlay() {
  const char* wanted = std::getenv("CAROM_SOAK_LEVELS");
  const int count = wanted ? std::atoi(wanted) : kDefaultLevels;
  return count > 0 ? count : kDefaultLevels;
}

// scripts/soak can try other boards through CAROM_SOAK_SEED.
std::uint64_t soakSeed(std::uint64_t fallback) {
  const char* wanted = std::getenv("CAROM_SOAK_SEED");
  return wanted ? std::strtoull(wanted, nullptr, 10) : fallback;
}

struct LevelOutcome {
  int level = 0;
  bool ended = false;
  bool won = false;
  int turns = 0;
  long longestTurnFrames = 0;
};

class LevelSoakTest : public PlayableGame {
 protected:
  LevelSoakTest() { KuldraRandom::seedUnseeded(soakSeed(kBoardSeed)); }

  // Starts the level the way the map screen's start gate does, with no hearts to spend.
  static void startLevel(int number) {
    MapPanel::forceStartLevel(number, "", "main");
    ASSERT_EQ(PlaytimeOverseer::instance()->levelNumber(), number);
  }

  std::vector<std::string> errorsSince(std::size_t& seen) {
    std::vector<std::string> errors;
    const std::vector<LogEntry> entries = test.log().entries();
    for (; seen < entries.size(); ++seen) {
      const LogEntry& entry = entries[seen];
      // The time service has no network here; that is expected. A win short of the first star's
      // score is the success screen's note to the level designers, not a fault of play.
      if (entry.severity == LogSeverity::Error && entry.message.find("[CloudTime]") == std::string::npos &&
          entry.message.find("[GameSuccessPanel] The player somehow managed") == std::string::npos) {
        errors.push_back(entry.message);
      }
    }
    return errors;
  }

  // A level starts with only its own rows on the board, short of the player, and enough objective
  // blocks to come.
  static void checkFreshBoard(const PlaytimeOverseer& director, const ProceduralLevelFactory& board) {
    const int level = director.levelNumber();
    std::set<const PooledBlock*> blocks(board.allActiveBlocks().begin(), board.allActiveBlocks().end());
    for (const PooledBlock* block : blocks) {
      EXPECT_GE(block->rowInPlayfield, 1) << "level " << level;
      // Rows with no solid block move in without counting, so more rows may be in than the start.
      EXPECT_LE(block->rowInPlayfield, board.rowsPresented) << "level " << level;
      EXPECT_LT(block->rowInPlayfield, director.rowsInPlayfield) << "level " << level;
    }
    blocks.insert(board.allBlocksToCome().begin(), board.allBlocksToCome().end());
    EXPECT_GT(director.objectiveTotalCount(), 0) << "level " << level;
    if (director.currentLevel()->objectiveMode != LevelObjectiveMode::gems) return;
    // A gem is a gem block, or one held inside a jelly or a hermit.
    const auto gems = std::count_if(blocks.begin(), blocks.end(), [](const PooledBlock* block) {
      return block->treasure() == BlockTreasureType::gem || block->secondaryBlockType() == BlockType::gem;
    });
    EXPECT_GE(gems, director.objectiveTotalCount()) << "level " << level << ": short of gems";
  }

  void playLevel(LevelOutcome& outcome, const bool& ended) {
    PlaytimeOverseer* director = PlaytimeOverseer::instance();
    BallLauncher* launcher = director->characterBallLauncher();
    ProceduralLevelFactory* board = director->levelBuilder();
    const int level = outcome.level;
    for (; outcome.turns < kSoakTurns && !ended; ++outcome.turns) {
      const int pressedBefore = pointedButtonsPressed;
      ASSERT_TRUE(stepSeconds([&] { return ended || DragInput::isActiveAndWaitingForDragInput(); }, kMaxTurnSeconds))
          << "level " << level << " turn " << outcome.turns << ": the aim input was never offered";
      if (ended) break;
      ASSERT_EQ(director->levelNumber(), level);
      // A powerup a lesson had the player use (the shuffler) has changed the board already.
      if (outcome.turns == 0 && pointedButtonsPressed == pressedBefore) checkFreshBoard(*director, *board);
      const int rowsBefore = board->rowsPresented;
      soakShot(*director, *launcher, outcome.turns);
      ASSERT_TRUE(stepSeconds([&] { return launcher->waitingForBalls(); }, 2))
          << "level " << level << " turn " << outcome.turns << ": no throw";
      const long thrownAt = Time::frameCount();
      ASSERT_TRUE(stepSeconds([&] { return ended || DragInput::isActiveAndWaitingForDragInput(); }, kMaxTurnSeconds))
          << "level " << level << " turn " << outcome.turns << ": the throw never ended";
      outcome.longestTurnFrames = std::max(outcome.longestTurnFrames, Time::frameCount() - thrownAt);
      if (ended) break;
      // A powerup a lesson had the player use (a bomb) may take the turn's row advance.
      if (pointedButtonsPressed == pressedBefore) {
        EXPECT_GE(board->rowsPresented, rowsBefore + director->rowAdvance())
            << "level " << level << " turn " << outcome.turns;
      }
    }
    outcome.ended = ended;
    outcome.won = ended && director->endings().lastLevelWon();
  }
};

TEST_F(LevelSoakTest, TheFirstLevelsPlayToAnEndWithoutErrors) {
  introducePowerups = true;
  ASSERT_TRUE(bootIntoLevel()) << "the boot never ended";
  KDebug::SetLogLevel(KDebug::LogLevel::All);
  ASSERT_TRUE(stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 30));

  bool ended = false;
  GameObject* watcher = GameObject::create("watcher");
  NotificationServer::instance().addObserver(watcher, "LevelDidEnd",
                                             NotificationServer::SimpleAction([&ended] { ended = true; }));
  std::size_t seen = 0;
  errorsSince(seen);
  // Levels won and played per world, in the order the worlds come.
  std::vector<std::pair<std::string, std::pair<int, int>>> worlds;
  for (int level = 1; level <= levelsToPlay(); ++level) {
    // A run asked for more levels than ship ends with the last one.
    if (const auto world = LevelController::instance()->worldForLevelNumber(level); !world || !world->containsLevel(level)) {
      std::fprintf(stderr, "[soak] level %d is past the last shipped level; stopping\n", level);
      break;
    }
    ended = false;
    // The boot has already started level 1.
    if (level > 1) startLevel(level);
    LevelOutcome outcome{.level = level};
    playLevel(outcome, ended);
    const PlaytimeOverseer* director = PlaytimeOverseer::instance();
    std::fprintf(stderr, "[soak] level %d: %s after %d turns, %d blocks broken, score %d, longest turn %.1f s\n",
                 level, outcome.won ? "won" : (outcome.ended ? "lost" : "unfinished"), outcome.turns,
                 director->blocksDestroyedThisLevel(), director->scoreThisLevel(),
                 static_cast<double>(outcome.longestTurnFrames) / kFramesPerSecond);
    if (const auto world = LevelController::instance()->worldForLevelNumber(level)) {
      if (worlds.empty() || worlds.back().first != world->worldID) worlds.push_back({world->worldID, {0, 0}});
      worlds.back().second.first += outcome.won ? 1 : 0;
      ++worlds.back().second.second;
    }
    EXPECT_TRUE(outcome.ended) << "level " << level << " still running after " << outcome.turns << " turns";
    if (outcome.won) {
      EXPECT_GE(LevelController::instance()->highestLevelCompleted(), level) << "a win is recorded";
    }
    if (!outcome.ended) PlaytimeOverseer::instance()->forceLevelEnd();
    for (const std::string& error : errorsSince(seen)) ADD_FAILURE() << "level " << level << ": " << error;
    if (HasFatalFailure()) break;
    test.step(kFramesPerSecond);
  }
  for (const auto& [world, tally] : worlds) {
    std::fprintf(stderr, "[soak] %s: %d of %d levels won\n", world.c_str(), tally.first, tally.second);
  }
  NotificationServer::instance().removeObserver(watcher, "LevelDidEnd");
  KDebug::SetLogLevel(KDebug::LogLevel::None);
}

}  // namespace
}  // namespace carom
