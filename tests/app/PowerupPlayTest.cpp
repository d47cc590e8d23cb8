/*
 * Boots into a level and follows one bomb from award to throw. The award goes in through the
 * catalogue and the count is read back from the controller, so the two must share one stock. The
 * bomb is then armed, a plain tap is shown to throw nothing, and an aimed drag launches it.
 * Afterwards the count, ball total, rows and launcher mode are compared with what was read before
 * the throw.
 */
#include <gtest/gtest.h>

#include "economy/rewards/PowerupCatalogue.h"
#include "engine/notifications/NotificationServer.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "playfield/aim/DragInput.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/powerups/InteractionPanel.h"
#include "playfield/powerups/PowerupController.h"
#include "tests/app/PlayableGame.h"

namespace carom {
namespace {

using PowerupPlayTest = PlayableGame;

TEST_F(PowerupPlayTest, TheShippedPowerupsReachTheRewardsAndABombIsThrownAndPaid) {
  ASSERT_TRUE(bootIntoLevel());
  PowerupController* powerups = PowerupController::instance();
  ASSERT_NE(powerups, nullptr);
  for (const char* id : {"bomb", "freeze", "mallet", "shuffler"}) {
    EXPECT_TRUE(powerups->isPowerup(id)) << id;
    EXPECT_TRUE(PowerupCatalogue::current().isPowerup(id)) << id << ": the reward dispatcher sees the shipped powerups";
  }
  for (BoostType type : {BoostType::canOfWumbles, BoostType::bounceVision, BoostType::superWumble})
    EXPECT_NE(powerups->boostWithType(type), nullptr) << boostTypeName(type);
  PowerupCatalogue::current().awardPowerup("bomb", 1, "earned", 0);
  ASSERT_EQ(powerups->getPowerup("bomb")->currentCount, 1);

  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  BallLauncher* launcher = director->characterBallLauncher();
  ASSERT_NE(launcher, nullptr);
  // The launcher has to be idle and ready for a drag first; this same condition later tells that
  // the throw has ended.
  ASSERT_TRUE(stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 10));
  int bombs = 0;
  NotificationServer::instance().addObserver(GameObject::create("watcher"), "BombDidLaunch",
                                             NotificationServer::SimpleAction([&bombs] { ++bombs; }));
  ASSERT_TRUE(powerups->canActivatePowerups());
  ASSERT_TRUE(powerups->usePowerup("bomb", false));
  EXPECT_TRUE(launcher->bombMode());
  // Both numbers are read with the bomb armed but not yet thrown, to be compared once the throw is
  // over.
  const int rows = director->levelBuilder()->rowsPresented;
  const int balls = launcher->currentBallCount();

  // The bomb is aimed like the balls, as its panel says: a tap on a block throws nothing.
  ASSERT_TRUE(stepSeconds([] { return MenuController::panelIsShowing(InteractionPanel::kPanelName); }, 3));
  const InteractionPanel* panel = findObjectOfType<InteractionPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->useInstructionsText->text.rfind("Aim", 0), 0u) << panel->useInstructionsText->text;
  ASSERT_NE(director->lowestBlock(), nullptr);
  InputSystem::current()->injectClick(screenOf(director->lowestBlock()->worldPosition()));
  // A whole second of frames gives a wrongly started throw time to raise the notification before
  // the count is checked.
  test.step(kFramesPerSecond);
  EXPECT_EQ(bombs, 0);
  EXPECT_TRUE(launcher->bombMode());

  aimAlong(0.3f, 1.0f);
  ASSERT_TRUE(stepSeconds([&] { return bombs > 0; }, 3)) << "no bomb left the launcher";
  EXPECT_TRUE(stepSeconds([] { return !MenuController::panelIsShowing(InteractionPanel::kPanelName); }, 3))
      << "the panel goes with the throw";
  EXPECT_EQ(powerups->getPowerup("bomb")->currentCount, 0) << "paid as it leaves";
  ASSERT_TRUE(stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 30)) << "the throw never ended";
  // Checked again at the end of the throw, so a second launch during it would show.
  EXPECT_EQ(bombs, 1);
  EXPECT_FALSE(launcher->bombMode()) << "the next throw is balls again";
  EXPECT_EQ(launcher->currentBallCount(), balls);
  // The rows are compared only while solid blocks remain; for a board the bomb has cleared the
  // test makes no claim.
  if (!director->allSolidBlocksOnScreenDestroyed()) {
    EXPECT_EQ(director->levelBuilder()->rowsPresented, rows) << "a bomb throw brings no rows";
  }
}

}  // namespace
}  // namespace carom
