#include <gtest/gtest.h>

#include "engine/config/EnvironmentController.h"
#include "foundation/state/GameStateController.h"
#include "levels/catalogue/LevelController.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "tests/app/PlayableGame.h"

namespace carom {
namespace {

using StarChestTest = PlayableGame;

// The chest opens once the director's wallet holds a full requirement beyond the chests opened.
TEST_F(StarChestTest, TheBootedGameOpensTheChestFromTheDirectorsStars) {
  ASSERT_TRUE(bootToTheEnd());
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  LevelController* catalogue = LevelController::instance();
  ASSERT_NE(director, nullptr);
  ASSERT_NE(catalogue, nullptr);
  const int requirement = EnvironmentController::instance().intForKey("star chest star requirement", 20);
  ASSERT_GT(requirement, 1);

  director->wallet().awardStars(requirement - 1 - director->starCount(), "test");
  EXPECT_FALSE(catalogue->hasEnoughStarsToOpenChest());
  director->wallet().awardStars(1, "test");
  EXPECT_TRUE(catalogue->hasEnoughStarsToOpenChest());
  GameStateController::setPlayerIntForKey("scd_scc", 1);
  EXPECT_FALSE(catalogue->hasEnoughStarsToOpenChest()) << "one chest already opened takes its stars";
}

}  // namespace
}  // namespace carom
