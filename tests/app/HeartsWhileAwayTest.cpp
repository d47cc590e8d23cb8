/*
 * Closes a game that has hearts missing and opens a second one on a copy of its data, with the
 * device clock moved on 180 seconds in between. The refill timer must carry on from where it
 * stood, with the absence added.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "economy/hearts/LifeController.h"
#include "foundation/pause/ApplicationPauseController.h"
#include "platform/core/DeviceClock.h"
#include "tests/app/PlayableGame.h"

namespace carom {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class AwaySession : public PlayableGame {
 public:
  explicit AwaySession(const fs::path& dataFolder = {}) : PlayableGame(dataFolder) {}
  void TestBody() override {}
  using PlayableGame::bootToTheEnd;
  using PlayableGame::test;
};

// Offline the game has no trusted time: the absence between two runs comes from the device clock.
TEST(HeartsWhileAwayTest, HeartsRefillWhileTheGameIsClosedOffline) {
  const DeviceClock::TimePoint start = std::chrono::system_clock::now();
  DeviceClock::TimePoint pinned = start;
  std::string pattern = (fs::temp_directory_path() / "carom-away-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path kept = pattern;
  float elapsedAtQuit = 0.0f;
  {
    AwaySession game;
    // Each game starts on the system clock; this one runs on a still one.
    DeviceClock::setNow([&] { return pinned; });
    ASSERT_TRUE(game.bootToTheEnd());
    // Two of the five hearts go, which leaves 3 and gives the refill timer something to count
    // towards.
    LifeController::removeLife();
    LifeController::removeLife();
    game.test.step(20);
    elapsedAtQuit = LifeController::instance()->lifeRegenTimer()->cumulativeElapsed();
    // Quitting is announced before the copy, so that what the game writes on leaving is in it.
    ApplicationPauseController::instance()->ApplicationWantsToQuit();
    fs::copy(game.test.dataFolder(), kept, fs::copy_options::recursive);
  }
  pinned = start + 180s;
  AwaySession again(kept);
  // Set again for the new session, and before its boot, which has to see the moved time.
  DeviceClock::setNow([&] { return pinned; });
  ASSERT_TRUE(again.bootToTheEnd());
  const LifeController* hearts = LifeController::instance();
  // Still 3, because three minutes do not fill a heart; they show on the timer below instead.
  EXPECT_EQ(hearts->livesLeft(), 3);
  EXPECT_NEAR(hearts->lifeRegenTimer()->cumulativeElapsed(), elapsedAtQuit + 180.0f, 5.0f);
  // The clock function refers to a local of this test, so it is taken out before that local goes.
  DeviceClock::setNow({});
}

}  // namespace
}  // namespace carom
