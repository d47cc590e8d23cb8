/*
 * Drives a level into its pause, continue and failure screens, saves a screenshot of each and
 * samples one pixel to see that the cream card was drawn. The order follows play: the pause panel
 * is resumed before the ball is lost, and the failure panel comes from closing the continue offer.
 * Time must pass between steps, or a capture would catch a card still moving.
 */
#include "foundation/state/GameStateController.h"
#include "screens/hints/HintsController.h"
#include "tests/screens/ScreensFixture.h"

namespace carom::testing {
namespace {

// Reads red, green and blue from the top byte down and ignores the lowest byte. With the default
// tolerance a channel of 200 accepts 176 to 224.
bool near(std::uint32_t pixel, Rgba colour, int tolerance = 24) {
  const auto channel = [](std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); };
  return std::abs(channel(pixel, 24) - colour.r * 255) <= tolerance &&
         std::abs(channel(pixel, 16) - colour.g * 255) <= tolerance &&
         std::abs(channel(pixel, 8) - colour.b * 255) <= tolerance;
}

class InLevelScreensScreenshot : public ScreensTest {};

TEST_F(InLevelScreensScreenshot, FailureContinueAndPauseDrawOverTheGame) {
  setKey("continue costs", "90");
  bootDirector();
  startLevel(2);
  GameObject::create("HintsController")->addComponent<HintsController>()->bootstrap();
  run("defineHint\t0\thint_aim_corners\n");
  GameStateController::unlockItem(GameStateLocks::firstLevelTutorialComplete);
  setCoins(120);

  MenuController::showUI("pausePanel");
  settle(1.0);
  capture("pause.png");
  EXPECT_TRUE(near(render->capture().at(220, 1300), PanelStyle::kCream));
  press("pausePanel/Card/Resume");
  settle(1.0);

  dieOnce();
  capture("continue.png");
  EXPECT_TRUE(near(render->capture().at(150, 1000), PanelStyle::kCream));
  close->closeButtonWasPressed();
  settle(2.0);
  capture("failure.png");
  EXPECT_TRUE(near(render->capture().at(150, 1000), PanelStyle::kCream));
  EXPECT_EQ(top(), "GameFailPanel");
}

}  // namespace
}  // namespace carom::testing
