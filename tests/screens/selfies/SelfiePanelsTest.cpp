/*
 * Shows the two selfie panels over the shipped worlds and checks their texts, their share buttons
 * and their completions. An award marks its world complete and opens the panel, and the share
 * button appears only when sharing is switched on and the picture has been captured. Both tests
 * give the panels 60 frames to open, capture and close, and save a screenshot of the open panel
 * along the way.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/config/EnvironmentController.h"
#include "levels/catalogue/WorldMeta.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/Templates.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/ShareSheet.h"
#include "screens/selfies/SelfieAwardPanel.h"
#include "screens/selfies/SelfiePanel.h"
#include "screens/selfies/SelfieScreensBuilder.h"
#include "services/sharing/ShareCamera.h"
#include "services/sharing/ShareController.h"
#include "tests/meta/map/MapTestScene.h"
#include "tests/support/ShippedTexts.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelHelper.h"

namespace carom {
namespace {

// The shipped worlds with the selfie panels and the share view under a 1080x1920 canvas.
class SelfiePanelsTest : public MapTestScene {
 protected:
  void SetUp() override {
    // The base scene comes first because the render system is added to its game. The panels are
    // built before the menu starts, and the share controller joins the same root afterwards.
    MapTestScene::SetUp();
    render =
        &game.game().addSystem<RenderSystem>(RenderSurfaceOptions{.headless = true, .width = 1080, .height = 1920});
    useShippedTexts();
    LocalizedTextLookup::setSource(
        [](std::string_view key) { return LocalizationController::stringForKey(key).value_or(std::string(key)); });
    menu = MenuController::createInterfaceRoot();
    GameObject* root = menu->gameObject();
    SelfieScreensBuilder::build(root->transform());
    menu->bootstrap();
    root->addComponent<ShareController>();
    ShareCamera::build();
    // The share sheet is one shared object, so shares left by an earlier test would spoil the
    // count.
    LocalShareSheet::shared().clear();
  }

  void TearDown() override {
    // Clears the text source and the templates, which outlive a single test, before the base scene
    // is taken down.
    LocalizedTextLookup::setSource({});
    Templates::clear();
    MapTestScene::TearDown();
  }

  // Saves the current frame into the test's data folder and fails the test if that does not work.
  // When CAROM_KEEP_SCREENSHOTS names a folder, a second copy goes there; the result of that copy
  // is not checked.
  void capture(const char* name) {
    EXPECT_TRUE(render->saveCapture(game.dataFolder() / name));
    if (const char* keep = std::getenv("CAROM_KEEP_SCREENSHOTS"))
      render->saveCapture(std::filesystem::path(keep) / name);
  }

  RenderSystem* render = nullptr;
  MenuController* menu = nullptr;
};

TEST_F(SelfiePanelsTest, AWorldsAwardCompletesItShowsItsSelfieAndSharesItOnlyWithSharingOn) {
  completeLevelsUpTo(20);
  int completions = 0;
  SelfieAwardPanel::awardSelfie("world_meadow", [&completions] { ++completions; });
  game.step(60);
  // Looked up after the panel has opened. The same object serves the second award below, so the
  // pointer is kept and used again.
  auto* award = findObjectOfType<SelfieAwardPanel>();
  ASSERT_NE(award, nullptr);
  EXPECT_TRUE(catalogue->worldIsCompleted("world_meadow"));
  EXPECT_EQ(award->bannerLabel->text, "Meadow complete!");
  EXPECT_FALSE(award->shareButton->activeSelf()) << "selfie sharing is off by default";
  capture("selfie_award.png");
  award->panelDidTap();
  game.step(60);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(MenuController::panelIsShowing(SelfieAwardPanel::kPanelName));

  setKey("enable selfie sharing", "true");
  // A null completion is accepted when the caller has nothing to run afterwards.
  SelfieAwardPanel::awardSelfie("world_harbour", nullptr);
  game.step(60);
  EXPECT_TRUE(award->shareButton->activeSelf()) << "shown once the share picture is captured";
  award->shareButtonWasPressed();
  // The share reaches the sheet within the press itself, with no frame in between.
  EXPECT_EQ(LocalShareSheet::shared().shares().size(), 1u);
}

TEST_F(SelfiePanelsTest, TheSelfiePanelShowsTheWorldAndRunsItsCompletionWhenClosed) {
  int completions = 0;
  SelfiePanel::showSelfiePanel("Meadow", "selfie_meadow", [&completions] { ++completions; });
  game.step(60);
  auto* panel = findObjectOfType<SelfiePanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->headerText->text, "Meadow");
  EXPECT_FALSE(panel->whiteThing->activeSelf()) << "the flash ends once the picture is captured";
  // Sharing was not switched on in this test, so the container stays hidden even though the
  // picture has been captured.
  EXPECT_FALSE(panel->shareButtonContainer->activeSelf());
  capture("selfie_panel.png");
  panel->closeButtonWasPressed();
  game.step(60);
  EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace carom
