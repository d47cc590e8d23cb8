/*
 * Puts a backdrop controller into a small game with the shipped themes and watches what it does to
 * the art, overlay and disco objects it is given. Input reaches it in two ways: theme changes
 * through TilesetController, whose art may take some steps to arrive, and notifications, whose
 * effects are checked right after posting. The screen shape is a function the test answers, and
 * the darkening component is replaced by one that records its calls.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetProxy.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include "levels/themes/BackdropDarkening.h"
#include "levels/themes/PlayfieldBackdropController.h"
#include "levels/themes/ThemeProxySource.h"
#include "levels/themes/TilesetController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

class RecordingDarkening : public BackdropDarkening {
 public:
  void goForward() override { calls.push_back("forward"); }
  void goReverse(std::function<void()> finished) override {
    calls.push_back("reverse");
    // Finishing at once lets whatever the controller does after the reverse run inside the same
    // notification.
    finished();
  }
  void stopAndMoveToFront() override { calls.push_back("front"); }
  std::vector<std::string> calls;
};

class PlayfieldBackdropControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    GameObject::create("AnimationHelper")->addComponent<AnimationHelper>();
    AssetProxy::clearCaches();
    GameObject::create("Tilesets")->addComponent<TilesetController>()->setContentSource(ThemeProxySource::shipped());
    // The x offset is there to be removed: the controller must centre the art sideways and leave
    // its height alone.
    art->transform()->setLocalPosition({3.0f, 4.0f, 1.0f});
    darkening = art->addComponent<RecordingDarkening>();
    backdropController = GameObject::create("Backdrop")->addComponent<PlayfieldBackdropController>();
    backdropController->backdrop = Ref<GameObject>(art);
    backdropController->cutOutOverlay = Ref<GameObject>(overlay);
    backdropController->discoEventEffects = Ref<GameObject>(disco);
    // The flag is read at the time of the call, so a test can change the screen shape halfway
    // through.
    backdropController->isWideScreen = [this] { return wide; };
    // One step lets the new components start before the test body looks at them.
    test.step();
  }
  void TearDown() override { KDebug::SetLogLevel(KDebug::LogLevel::None); }
  void post(const char* name, const std::any& payload = {}) {
    NotificationServer::instance().postNotification(name, payload);
  }

  // Members are initialised in order of declaration, so the game exists before the objects below
  // are created in it.
  TestGame test;
  GameObject* art = GameObject::create("BackdropArt");
  GameObject* overlay = GameObject::create("Overlay");
  GameObject* disco = GameObject::create("Disco");
  RecordingDarkening* darkening = nullptr;
  PlayfieldBackdropController* backdropController = nullptr;
  bool wide = false;
};

TEST_F(PlayfieldBackdropControllerTest, FollowsTheThemeAndTheScreenShape) {
  EXPECT_EQ(art->transform()->localPosition().x, 0.0f);
  EXPECT_EQ(art->transform()->localPosition().y, 4.0f);
  ASSERT_NE(backdropController->backdropArt, nullptr);
  EXPECT_EQ(backdropController->backdropArt->name, "theme-art-default/backdrop");

  wide = true;
  // The "meadow" theme is drawn with the forest art.
  TilesetController::setTheme("meadow");  // no wide-screen art: normal art, overlay kept
  ASSERT_TRUE(test.stepUntil([&] { return backdropController->backdropArt->name == "theme-art-forest/backdrop"; }, 60));
  EXPECT_EQ(backdropController->overlayArt->name, "theme-art-forest/frame");
  EXPECT_TRUE(backdropController->overlayVisible);

  TilesetController::setTheme("default");
  ASSERT_TRUE(
      test.stepUntil([&] { return backdropController->backdropArt->name == "theme-art-default/backdrop_wide"; }, 60));
  EXPECT_FALSE(backdropController->overlayVisible);
  // With wide art the frame is not merely marked as hidden; its object is switched off too.
  EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(PlayfieldBackdropControllerTest, DarkeningRunsOnlyAfterItWasSwitchedOn) {
  // Drops anything recorded during SetUp, so the list below holds this test's calls alone.
  darkening->calls.clear();
  // Switching off without having switched on must not play the reverse.
  post("DocBlockDarkenTheme", false);
  EXPECT_TRUE(darkening->calls.empty());
  post("DocBlockDarkenTheme", true);
  EXPECT_TRUE(backdropController->hasAnimated);
  post("DocBlockDarkenTheme", false);
  // The move to the front comes after the reverse has finished, and hasAnimated is cleared again
  // so that a second "off" would find nothing to undo.
  EXPECT_EQ(darkening->calls, (std::vector<std::string>{"forward", "reverse", "front"}));
  EXPECT_FALSE(backdropController->hasAnimated);
}

TEST_F(PlayfieldBackdropControllerTest, EffectsAndTheFrameLayerFollowTheirNotifications) {
  EXPECT_FALSE(disco->activeSelf());
  post("turnOnDiscoPartyEffects");
  EXPECT_TRUE(disco->activeSelf());
  post("LevelDidEnd");
  EXPECT_FALSE(disco->activeSelf());
  // The payload is built as a std::string because std::any keeps the exact type; a bare literal
  // would be stored as a character pointer.
  post("SwapFrameSortingLayer", std::string("Foreground"));
  EXPECT_EQ(backdropController->overlaySortingLayer, "Foreground");
}

}  // namespace
}  // namespace carom
