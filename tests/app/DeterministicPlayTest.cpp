/*
 * Checks that the game is deterministic by playing the first levels in two processes with the same
 * seed and comparing their traces line by line. The test binary starts itself twice, in parallel,
 * with a filter that selects the trace-writing test and an environment variable that names the
 * output file. In an ordinary run that variable is absent and the writing test skips itself. The
 * trace describes the board and the score at each turn, so the first differing line shows where
 * the runs parted.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/notifications/NotificationServer.h"
#include "engine/random/KuldraRandom.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/files/Files.h"
#include "playfield/aim/DragInput.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "tests/app/PlayableGame.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

constexpr int kLevels = 10;
// Boards of this seed shake the camera while the player aims, which the aim input reads.
constexpr std::uint64_t kTraceSeed = 3;
constexpr int kDeterministicTurns = 60;
constexpr const char* kTraceVariable = "CAROM_TURN_TRACE";

// One line per turn: when aim came back and what the board and the director held then.
std::string turnLine(int level, int turn) {
  const PlaytimeOverseer& director = *PlaytimeOverseer::instance();
  const ProceduralLevelFactory& board = *director.levelBuilder();
  long hitPoints = 0;
  // Weighting x by 3 keeps swapped coordinates apart: a block at (1, 2) adds 5, one at (2, 1) adds
  // 7, where a plain sum gives 3 for both. The total is written in whole thousandths, so smaller
  // differences do not show.
  double positions = 0.0;
  for (const PooledBlock* block : board.allActiveBlocks()) {
    hitPoints += block->currentHitPoints();
    const Vector3 at = block->worldPosition();
    positions += at.x * 3.0 + at.y;
  }
  std::ostringstream line;
  line << "level " << level << " turn " << turn << " frame " << Time::frameCount() << " score "
       << director.scoreThisLevel() << " broken " << director.blocksDestroyedThisLevel() << " rows "
       << board.rowsPresented << " blocks " << board.activeBlockCount() << " hp " << hitPoints << " at "
       << static_cast<long long>(positions * 1000.0) << " balls " << director.characterBallLauncher()->currentBallCount();
  return line.str();
}

// Plays the first levels with the soak's aim and writes every turn to the file the parent names.
// Only a parent run starts it; alone it has nothing to do.
class TurnTraceRun : public PlayableGame {
 protected:
  // Returns void because the ASSERT macros leave the function with a bare return. A failed one
  // ends only this function, and the trace stops there.
  void playLevels(std::ofstream& trace) {
    bool ended = false;
    GameObject* watcher = GameObject::create("watcher");
    NotificationServer::instance().addObserver(watcher, "LevelDidEnd",
                                               NotificationServer::SimpleAction([&ended] { ended = true; }));
    for (int level = 1; level <= kLevels; ++level) {
      ended = false;
      // Level 1 is already running after bootIntoLevel, so just the later ones are started here.
      if (level > 1) MapPanel::forceStartLevel(level, "", "main");
      PlaytimeOverseer& director = *PlaytimeOverseer::instance();
      for (int turn = 0; turn < kDeterministicTurns && !ended; ++turn) {
        ASSERT_TRUE(stepSeconds([&] { return ended || DragInput::isActiveAndWaitingForDragInput(); }, 120));
        // Written before the check for the end, so a level's last state is traced as well.
        trace << turnLine(level, turn) << '\n';
        if (ended) break;
        soakShot(director, *director.characterBallLauncher(), turn);
        // The shot must be under way before the next round, or the wait for aim could be satisfied
        // by the state before it.
        ASSERT_TRUE(stepSeconds([&] { return director.characterBallLauncher()->waitingForBalls(); }, 2));
      }
      trace << "level " << level << (director.endings().lastLevelWon() ? " won" : " lost") << '\n';
      if (!ended) director.forceLevelEnd();
      test.step(kFramesPerSecond);
    }
    NotificationServer::instance().removeObserver(watcher, "LevelDidEnd");
  }
};

TEST_F(TurnTraceRun, WritesEveryTurnOfTheFirstLevels) {
  const char* path = std::getenv(kTraceVariable);
  if (path == nullptr) GTEST_SKIP() << "started by DeterministicPlay";
  introducePowerups = true;
  // Seeded before the boot, so that random draws made while the game starts up come from the seed
  // too.
  KuldraRandom::seedUnseeded(kTraceSeed);
  std::ofstream trace(path);
  ASSERT_TRUE(bootIntoLevel());
  playLevels(trace);
}

// A file that cannot be read gives no lines, which the size check in the comparison then reports.
std::vector<std::string> linesOf(const fs::path& file) {
  std::vector<std::string> lines;
  std::istringstream text(Files::readText(file).value_or(""));
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

// Two processes, one seed, one frame step: every turn of the first ten levels comes out the same.
TEST(DeterministicPlay, TwoRunsWithOneSeedPlayEveryTurnAlike) {
  const fs::path folder = fs::temp_directory_path() / ("carom-determinism-" + Files::scratchName());
  fs::create_directories(folder);
  // On Linux this link leads to the running executable, so the children are the same build as the
  // parent.
  const fs::path self = fs::read_symlink("/proc/self/exe");
  std::string command = "(";
  for (const char* run : {"first", "second"}) {
    command += "env " + std::string(kTraceVariable) + "=" + (folder / run).string() + " " + self.string() +
               " --gtest_filter=TurnTraceRun.* > " + (folder / (std::string(run) + ".log")).string() + " 2>&1 & ";
  }
  // The ampersands run both children at once and wait holds the shell until they finish. A bare
  // wait returns 0 whatever the children returned, so a failed child shows in its trace and not in
  // this status.
  command += "wait)";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::vector<std::string> first = linesOf(folder / "first");
  const std::vector<std::string> second = linesOf(folder / "second");
  ASSERT_GT(first.size(), static_cast<std::size_t>(kLevels)) << Files::readText(folder / "first.log").value_or("");
  // Compared first and without stopping, so differing final results are reported even when the
  // loop below ends the test at an earlier line.
  EXPECT_EQ(first.back(), second.back());
  for (std::size_t i = 0; i < std::min(first.size(), second.size()); ++i) {
    ASSERT_EQ(first[i], second[i]) << "the runs part at line " << i;
  }
  EXPECT_EQ(first.size(), second.size());
  // A failed ASSERT returns before this line, which leaves the traces and logs in place for a
  // look.
  fs::remove_all(folder);
}

}  // namespace
}  // namespace carom
