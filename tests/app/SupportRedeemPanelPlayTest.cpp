#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "meta/mapscreen/MapPanel.h"
#include "platform/render/RenderSystem.h"
#include "services/redeem/CodeRedeemController.h"
#include "services/redeem/DeepLinkController.h"
#include "services/redeem/SupportRedeemPanel.h"
#include "tests/app/PlayableGame.h"
#include "tests/support/ScreenTaps.h"
#include "ui/localization/LocalizationController.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

class RedeemSession : public PlayableGame {
 public:
  RedeemSession() { RenderSystem::current()->resize(1080, 1920); }
  void TestBody() override {}
  using PlayableGame::bootToTheEnd;
  using PlayableGame::kFramesPerSecond;
  using PlayableGame::stepSeconds;
  using PlayableGame::test;
  using PlayableGame::topPanel;

  bool showing(const char* panel) {
    return stepSeconds([panel] { return topPanel() == panel; }, 5);
  }
  void screenshot(const std::string& name) {
    test.step(kFramesPerSecond);
    EXPECT_TRUE(saveScreen("support", name)) << name;
  }
};

TEST(SupportRedeemPanelPlayTest, TheOutcomeShowsItsMessageAndClosesOnlyOnceItHasBeenInAMoment) {
  RedeemSession game;
  ASSERT_TRUE(game.bootToTheEnd());
  ASSERT_TRUE(game.showing(MapPanel::kPanelName));
  DeepLinkController::supportCodeDidReturn(SupportCodeStatus::success);
  ASSERT_TRUE(game.showing(SupportRedeemPanel::kPanelName)) << RedeemSession::topPanel();
  // A tap at once is ignored, so a tap meant for the map does not close the news unread.
  EXPECT_TRUE(ScreenTaps::tap(SupportRedeemPanel::kPanelName, "OkButton"));
  game.test.step(2);
  EXPECT_EQ(RedeemSession::topPanel(), SupportRedeemPanel::kPanelName);
  game.screenshot("support_success");
  EXPECT_TRUE(ScreenTaps::tap(SupportRedeemPanel::kPanelName, "OkButton"));
  EXPECT_TRUE(game.showing(MapPanel::kPanelName));
  // The news without an item names none: no text is looked up for it.
  EXPECT_EQ(std::ranges::count(LocalizationController::unfoundKeys(), std::string()), 0);
}

}  // namespace
}  // namespace carom
