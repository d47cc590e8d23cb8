#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "meta/mapscreen/MapPanel.h"
#include "platform/capture/FrameCapture.h"
#include "ui/panels/PanelMover.h"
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

namespace fs = std::filesystem;

class RedeemSession : public PlayableGame {
 public:
  RedeemSession() { RenderSystem::current()->resize(1080, 1920); }
  void TestBody() override {}
  using PlayableGame::bootToTheEnd;
  using PlayableGame::kFramesPerSecond;
  using PlayableGame::stepSeconds;
  using PlayableGame::test;

  static std::string topPanel() {
    const PanelMover* top = MenuController::instance()->topPanel();
    return top ? top->gameObject()->name() : "";
  }
  bool showing(const char* panel) {
    return stepSeconds([panel] { return topPanel() == panel; }, 5);
  }
  void screenshot(const std::string& name) {
    test.step(kFramesPerSecond);
    RenderSystem* render = RenderSystem::current();
    render->requestFrame();
    test.step(2);
    const fs::path folder = fs::path(CAROM_SCREENSHOT_FOLDER).parent_path() / "support";
    fs::create_directories(folder);
    EXPECT_TRUE(FrameCapture::savePng(render->capture(), folder / (name + ".png"))) << name;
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
