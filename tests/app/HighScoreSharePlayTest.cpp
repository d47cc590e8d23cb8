/*
 * Follows a won level's score from the success screen through the picture capture to the share
 * sheet. A test boots the game, opens the high score panel, and then reads the result from the
 * saved picture, the local share sheet and the stored player values. The second test takes the
 * capture away and checks that the panel closes and still runs its completion. Settings are
 * switched through environment keys, which SetUp turns on and TearDown takes back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/files/SystemHelper.h"
#include "engine/logging/KDebug.h"
#include "foundation/state/GameStateController.h"
#include "meta/mapscreen/MapPanel.h"
#include "platform/capture/FrameCapture.h"
#include "platform/core/Objects.h"
#include "platform/files/Files.h"
#include "platform/net/DownloadedTexture.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/ShareSheet.h"
#include "playfield/aim/DragInput.h"
#include "screens/levelsuccess/GameSuccessPanel.h"
#include "services/sharing/HighScorePanel.h"
#include "services/sharing/ShareController.h"
#include "tests/app/PlayableGame.h"
#include "tests/support/ScreenTaps.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

class HighScoreSharePlayTest : public PlayableGame {
 protected:
  HighScoreSharePlayTest() { RenderSystem::current()->resize(1080, 1920); }
  // The share sheet is emptied here, so any share a test finds in it was made by that test.
  void SetUp() override {
    for (const char* key : {"enable high score share popup", "enable share button"}) setKey(key, "true");
    LocalShareSheet::shared().clear();
    KDebug::SetLogLevel(KDebug::LogLevel::All);
  }
  void TearDown() override {
    KDebug::SetLogLevel(KDebug::LogLevel::None);
    // Lists the two link keys as well, which are set inside a test and not in SetUp, so that none
    // of the four is left for the next test.
    for (const char* key :
         {"enable high score share popup", "enable share button", "include url with share", "share url"}) {
      EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, key);
    }
  }
  static void setKey(const char* key, const std::string& value) {
    EnvironmentController::instance().addEnvironmentValueForKey(value, key);
  }
  bool showing(const char* panel) {
    return stepSeconds([panel] { return MenuController::panelIsShowing(panel); }, 5);
  }
  // The points are awarded before the level is completed, so they belong to the final score. That
  // score is read back from the director, and callers build on it rather than on 12345. Failed
  // waits are reported with EXPECT because ASSERT works only in functions that return void, so the
  // test goes on after one.
  int winLevelOne() {
    MapPanel::tryStartLevel(1, "", "main");
    EXPECT_TRUE(stepSeconds([] { return DragInput::isActiveAndWaitingForDragInput(); }, 10));
    PlaytimeOverseer::instance()->scoring().awardScore(12345);
    PlaytimeOverseer::instance()->levelCompleted();
    EXPECT_TRUE(stepSeconds([] { return MenuController::panelIsShowing(GameSuccessPanel::kPanelName); }, 15));
    stepSeconds([] { return false; }, 3);
    return PlaytimeOverseer::instance()->scoreThisLevel();
  }
  // Gives nothing while the path is unset, the file is absent or unreadable, or its bytes do not
  // decode. A picture that is only partly written therefore counts as not ready, and a test can
  // keep polling this.
  static std::optional<DownloadedTexture> sharedPicture() {
    const std::string path = ShareController::capturePath().value_or("");
    if (!Files::exists(path)) return std::nullopt;
    const std::optional<Files::Bytes> bytes = Files::readBytes(path);
    return bytes ? DownloadedTexture::decode(*bytes) : std::nullopt;
  }
  void screenshot(const std::string& name) {
    RenderSystem* render = RenderSystem::current();
    render->requestFrame();
    test.step(2);
    const fs::path folder = fs::path(CAROM_SCREENSHOT_FOLDER).parent_path() / "sharing";
    fs::create_directories(folder);
    EXPECT_TRUE(FrameCapture::savePng(render->capture(), folder / (name + ".png"))) << name;
    // Keeps the shared picture beside the screenshot when there is one. Overwriting is needed
    // because copy_file otherwise fails on a file left by an earlier run.
    if (const auto path = ShareController::capturePath(); path && Files::exists(*path)) {
      fs::copy_file(*path, folder / (name + "_ShareImage.png"), fs::copy_options::overwrite_existing);
    }
  }
};

TEST_F(HighScoreSharePlayTest, AWonLevelsScoreIsCapturedAsASquarePictureAndSharedWithItsText) {
  ASSERT_TRUE(bootToTheEnd());
  const int score = winLevelOne();
  GameSuccessPanel* success = findObjectOfType<GameSuccessPanel>();
  ASSERT_TRUE(success->shareButton->activeSelf()) << "the success screen offers the share";
  success->shareButtonWasPressed();
  ASSERT_TRUE(showing(HighScorePanel::kPanelName));
  ASSERT_TRUE(stepSeconds([] { return sharedPicture().has_value(); }, 5));
  stepSeconds([] { return false; }, 1);
  screenshot("high_score_panel");
  const std::optional<DownloadedTexture> picture = sharedPicture();
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 1024);
  EXPECT_EQ(picture->height, 1024);
  // Remembers which picture this opening showed, to compare with the next opening.
  const std::string first = GameStateController::playerStringForKey(HighScorePanel::kLastSeenKey, "");
  EXPECT_FALSE(first.empty());

  setKey("include url with share", "true");
  // Links are switched on and an address is given, so the scheme is what must keep this link out
  // of the share.
  setKey("share url", "ftp://elsewhere.example.org");
  ASSERT_TRUE(ScreenTaps::tap(HighScorePanel::kPanelName, "ShareButton"));
  ASSERT_TRUE(stepSeconds([] { return !MenuController::panelIsShowing(HighScorePanel::kPanelName); }, 5));
  // The count is asserted first, because front() on an empty list is undefined.
  ASSERT_EQ(LocalShareSheet::shared().shares().size(), 1u);
  const LocalShareSheet::Share& shared = LocalShareSheet::shared().shares().front();
  // Looks for the thousands and their comma: a score of 12345 gives "12,". This checks that the
  // number is grouped without fixing the rest of the text.
  EXPECT_NE(shared.text.find(std::to_string(score / 1000) + ","), std::string::npos) << shared.text;
  EXPECT_EQ(shared.link, "") << "only a web link goes with the picture";
  EXPECT_EQ(shared.imagePath, ShareController::capturePath());
  EXPECT_EQ(shared.header, "Share your score");

  // The next opening shows another picture than the last.
  HighScorePanel::showHighScoreShare(score, 1, nullptr);
  ASSERT_TRUE(showing(HighScorePanel::kPanelName));
  stepSeconds([] { return false; }, 1);
  EXPECT_NE(GameStateController::playerStringForKey(HighScorePanel::kLastSeenKey, ""), first);
  bool done = false;
  setKey("enable high score share popup", "false");
  // No frame is stepped between this call and the check, so the completion has to run inside the
  // call.
  HighScorePanel::showHighScoreShare(score, 1, [&] { done = true; });
  EXPECT_TRUE(done) << "with the popup off a caller with a completion goes straight on";
}

TEST_F(HighScoreSharePlayTest, APanelWhoseCaptureFailsClosesAtOnceAndRunsItsCompletion) {
  ASSERT_TRUE(bootToTheEnd());
  // Without its ShareController the panel cannot get a capture. The frame stepped next lets the
  // removal take effect before the panel opens.
  destroy(findObjectOfType<ShareController>());
  test.step();
  bool done = false;
  HighScorePanel::showHighScoreShare(500, 3, [&] { done = true; });
  ASSERT_TRUE(stepSeconds([&] { return done; }, 5));
  EXPECT_FALSE(MenuController::panelIsShowing(HighScorePanel::kPanelName));
  EXPECT_TRUE(LocalShareSheet::shared().shares().empty());
}

}  // namespace
}  // namespace carom
