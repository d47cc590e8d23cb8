/*
 * Checks the path of a shared picture, from a score and level drawn in the share view to the saved
 * file and the entry on the share sheet. The fixture builds the share controller and camera on a
 * small headless renderer, and capture() runs one screenshot to its end. The link depends on
 * environment values and the picture on the last capture, so the sharing test captures first and
 * then changes the environment between two shares.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/config/EnvironmentController.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/files/Files.h"
#include "platform/net/DownloadedTexture.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/ShareSheet.h"
#include "services/sharing/ShareCamera.h"
#include "services/sharing/ShareController.h"
#include "tests/support/ShippedTexts.h"
#include "tests/support/TestGame.h"
#include "ui/localization/LocalizationController.h"
#include "ui/localization/LocalizedTextLookup.h"

namespace carom {
namespace {

// The share view on a headless renderer of a portrait screen, with the shipped English texts.
class ShareCameraTest : public ::testing::Test {
 protected:
  ShareCameraTest() {
    // Added in the constructor so the renderer exists before SetUp builds the camera.
    test.game().addSystem<RenderSystem>(RenderSurfaceOptions{.headless = true, .width = 270, .height = 480});
  }
  void SetUp() override {
    useShippedTexts();
    // A key with no text becomes an empty string here, because the lookup's source has to return a
    // string.
    LocalizedTextLookup::setSource(
        [](std::string_view key) { return LocalizationController::stringForKey(key).value_or(std::string()); });
    GameObject::create("ShareController")->addComponent<ShareController>();
    camera = ShareCamera::build();
    LocalShareSheet::shared().clear();
  }
  void TearDown() override {
    // The text source and the environment values are reached through shared state that outlives
    // the fixture, so both are put back for the next test.
    LocalizedTextLookup::setSource({});
    for (const char* key : {"include url with share", "share url"}) {
      EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, key);
    }
  }
  std::optional<bool> capture(int score, int level) {
    // Stays empty if the callback has not run within the two frames below, so comparing with true
    // fails for a missing answer as well as for a false one.
    std::optional<bool> result;
    ShareCamera::screenShot(score, level, "share_blocks", [&](bool ok) { result = ok; });
    // Read before the frames are stepped, because the view is hidden again once the capture is
    // done.
    shownWhileCapturing = camera->viewHolder->activeSelf();
    test.step(2);
    return result;
  }

  TestGame test;
  ShareCamera* camera = nullptr;
  bool shownWhileCapturing = false;
};

TEST_F(ShareCameraTest, TheViewShowsOnlyTheNumbersGivenAndIsSavedAtTheCaptureSize) {
  // A score of 0 is a real score and is shown, while -1 means none was given. With neither number
  // the logo is hidden too.
  const struct {
    int score, level;
    const char* scoreText;
    bool scoreShown, levelShown, logoShown;
  } cases[] = {
      {12345, 7, "12,345", true, true, true},
      {0, -1, "0", true, false, true},
      {-1, -1, "", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.score);
    EXPECT_EQ(capture(c.score, c.level), true);
    EXPECT_TRUE(shownWhileCapturing);
    EXPECT_FALSE(camera->viewHolder->activeSelf()) << "the view shows only for the capture";
    EXPECT_EQ(camera->scoreLabel->text, c.scoreText);
    EXPECT_EQ(camera->scoreBackground->activeSelf(), c.scoreShown);
    EXPECT_EQ(camera->levelBackground->activeSelf(), c.levelShown);
    EXPECT_EQ(camera->logo->activeSelf(), c.logoShown);
  }
  // The first case had level 7, so an empty label here shows that a level of -1 clears the earlier
  // text.
  EXPECT_EQ(camera->levelLabel->text, "");
  capture(1, 7);
  EXPECT_EQ(camera->levelLabel->text, "Lv 7");
  const std::optional<Files::Bytes> bytes = Files::readBytes(ShareController::capturePath().value_or(""));
  ASSERT_TRUE(bytes);
  const std::optional<DownloadedTexture> picture = DownloadedTexture::decode(*bytes);
  ASSERT_TRUE(picture);
  // The picture is square although the render surface is 270 by 480, so its size does not follow
  // the screen.
  EXPECT_EQ(picture->width, 1024);
  EXPECT_EQ(picture->height, 1024);
}

TEST_F(ShareCameraTest, ASharedPictureGoesWithItsLinkOnlyWhenAskedFor) {
  ASSERT_EQ(capture(10, 1), true);
  EnvironmentController::instance().addEnvironmentValueForKey(std::string("https://carom.example.org"), "share url");
  // The link is already set for this share but the switch is not, so a link here would mean that
  // the switch is ignored.
  ShareController::ShareScreenshot("first");
  EnvironmentController::instance().addEnvironmentValueForKey(std::string("true"), "include url with share");
  ShareController::ShareScreenshot("second");
  const auto& shares = LocalShareSheet::shared().shares();
  ASSERT_EQ(shares.size(), 2u);
  EXPECT_EQ(shares[0].link, "") << "include url with share is off by default";
  EXPECT_EQ(shares[1].link, "https://carom.example.org");
  EXPECT_EQ(shares[1].text, "second");
  EXPECT_EQ(shares[1].imagePath, ShareController::capturePath());
  EXPECT_TRUE(Files::readText(test.dataFolder() / "shares.jsonl").value_or("").find("second") != std::string::npos);
}

}  // namespace
}  // namespace carom
