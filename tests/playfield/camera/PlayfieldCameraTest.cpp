/*
 * Checks the gameplay camera: its view size for different screens, the conversion of points, the
 * measuring of a rectangle in the viewport, and the shake with its on and off switch. The fixture
 * puts the camera components on one object, and most tests change the screen or post a
 * notification, step the game and read the camera back. Screen size and the shake preference are
 * shared with other tests, so the fixture restores them at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/device/Preferences.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "playfield/camera/CameraAdjuster.h"
#include "playfield/camera/CameraShake.h"
#include "playfield/camera/GameCamera.h"
#include "playfield/camera/PlayfieldViewportSizeValues.h"
#include "playfield/camera/ShakeButton.h"
#include "playfield/director/ShakeParams.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

constexpr Vector3 kEye{0.0f, -1.0f, -10.0f};

class PlayfieldCameraTest : public ::testing::Test {
 protected:
  // Each step is 0.05 s here instead of the usual 1/60 s, so frame counts in this fixture multiply
  // by 0.05.
  PlayfieldCameraTest() : test(0.05) {
    eye = GameObject::create("Gameplay Camera");
    eye->setTag("MainCamera");
    eye->transform()->setPosition(kEye);
    camera = eye->addComponent<Camera>();
    eye->addComponent<GameCamera>();
    adjuster = eye->addComponent<CameraAdjuster>();
    shake = eye->addComponent<CameraShake>();
  }
  ~PlayfieldCameraTest() override {
    Screen::setSize(savedWidth, savedHeight);
    Preferences::device().setInt(CameraShake::kShakePreference, 1);
  }

  // The shake starts through the notification, the same way gameplay code asks for it, and takes
  // effect before the post returns.
  void shakeFor(float strength, float duration) {
    NotificationServer::instance().postNotification("ShakeShake", ShakeParams{strength, duration});
  }
  float offset() const {
    const Vector3 at = eye->transform()->position();
    // Depth is left out: the distance is measured from the resting place in the plane of the
    // screen.
    return std::hypot(at.x - kEye.x, at.y - kEye.y);
  }

  // Read before a test can change the screen, so the destructor has the original size to put back.
  int savedWidth = Screen::width();
  int savedHeight = Screen::height();
  TestGame test;
  GameObject* eye = nullptr;
  Camera* camera = nullptr;
  CameraAdjuster* adjuster = nullptr;
  CameraShake* shake = nullptr;
};

TEST_F(PlayfieldCameraTest, TheViewIsSizedByTheScreensShapeAndFollowsItWhenItChanges) {
  const struct {
    int width;
    int height;
    float size;
  } screens[] = {{1080, 1920, 16.0f}, {1536, 2048, 12.0f}, {1440, 1440, 9.0f}, {1920, 1080, 13.0f},
                 {2400, 1080, 13.0f}, {1080, 2400, 20.0f}, {444, 960, 20.0f},  {540, 1170, 20.0f}};
  for (const auto& screen : screens) {
    Screen::setSize(screen.width, screen.height);
    test.step();
    EXPECT_FLOAT_EQ(camera->orthographicSize, screen.size) << screen.width << "x" << screen.height;
    // Every portrait shape sees the seven columns and both walls across.
    if (screen.width <= screen.height) {
      // The orthographic size is half the view's height. For 1080 x 1920 that gives 16 * 2 *
      // 0.5625 = 18 units across, and 1080 x 2400 gives 20 * 2 * 0.45 = 18.
      EXPECT_GE(camera->orthographicSize * 2.0f * camera->aspect(), 18.0f - 1e-3f);
    }
  }
}

TEST_F(PlayfieldCameraTest, APointGoesFromTheWorldToTheScreenAndBack) {
  Screen::setSize(1080, 1920);
  test.step();
  const Vector3 world{-7.65f, 7.65f, 0.0f};
  const Vector3 screen = GameCamera::worldToScreenPoint(world);
  EXPECT_NEAR(screen.x, 540.0f - 7.65f * 60.0f, 1e-2f) << "60 pixels a unit on a 1080 wide screen";
  // The view is 32 units high on 1920 pixels, so 60 pixels a unit. The camera sits at y = -1,
  // which puts the point 7.65 + 1 = 8.65 units above the middle.
  EXPECT_NEAR(screen.y, 960.0f + 8.65f * 60.0f, 1e-2f);
  const Vector3 back = GameCamera::screenToWorldPoint(screen);
  EXPECT_NEAR(back.x, world.x, 1e-4f);
  EXPECT_NEAR(back.y, world.y, 1e-4f);
  EXPECT_EQ(GameCamera::camera(), camera);
}

TEST_F(PlayfieldCameraTest, ARectangleIsMeasuredInTheCamerasViewport) {
  Screen::setSize(1080, 1920);
  test.step();
  auto* measure = GameObject::create("viewport values")->addComponent<PlayfieldViewportSizeValues>();
  // The message for a missing rectangle is checked below, so logging is open for just this one
  // call.
  KDebug::SetLogLevel(KDebug::LogLevel::All);
  EXPECT_FLOAT_EQ(measure->getSize().x, 0.0f) << "nothing to measure yet";
  KDebug::SetLogLevel(KDebug::LogLevel::None);
  EXPECT_TRUE(test.log().contains("[PlayfieldViewportSizeValues]"));

  // Half the view's 18 x 32 units, centred on its own pivot.
  RectTransform* rectangle = RectTransform::create("playfield area", nullptr);
  rectangle->sizeDelta = {9.0f, 16.0f};
  measure->targetRectangle = Ref<RectTransform>(rectangle);
  const Vector2 size = measure->getSize();
  EXPECT_NEAR(size.x, 0.5f, 1e-5f);
  EXPECT_NEAR(size.y, 0.5f, 1e-5f);
  const Vector2 offset = measure->getOffset();
  EXPECT_NEAR(offset.x, 0.25f, 1e-5f);
  // The offset is the rectangle's lower left corner. Across, -4.5 / 18 + 0.5 = 0.25. Upwards, the
  // bottom edge counts 5 percent lower, at -8.4, which gives (-8.4 + 1) / 32 + 0.5 = 0.26875.
  EXPECT_NEAR(offset.y, (-8.0f * 1.05f - kEye.y) / 32.0f + 0.5f, 1e-5f);
}

TEST_F(PlayfieldCameraTest, AShakeRunsFullForThreeQuartersOfItsTimeThenComesToRestAtItsBase) {
  shakeFor(1.0f, 1.0f);
  float largest = 0.0f;
  // Fourteen frames are 0.7 s, just inside the first three quarters of a one second shake.
  for (int frame = 0; frame < 14; ++frame) {
    test.step();
    largest = std::max(largest, offset());
  }
  EXPECT_TRUE(shake->doShake);
  EXPECT_GT(largest, 0.02f);
  // Each axis may move by the full magnitude, so the diagonal bound is that magnitude times the
  // square root of 2.
  EXPECT_LE(largest, CameraShake::kMagnitude * std::sqrt(2.0f) + 1e-4f);
  // This brings the total to 22 frames, or 1.1 s, past the end of the shake.
  test.step(8);
  EXPECT_FALSE(shake->doShake) << "done after 1 s";
  EXPECT_FLOAT_EQ(offset(), 0.0f);

  shakeFor(1.0f, 1.0f);
  test.step(4);
  NotificationServer::instance().postNotification("StopShake");
  EXPECT_FALSE(shake->doShake);
  EXPECT_FLOAT_EQ(offset(), 0.0f);
}

TEST_F(PlayfieldCameraTest, WithShakingSwitchedOffAShakeOnlyPutsTheCameraBack) {
  shakeFor(1.0f, 2.0f);
  test.step(3);
  // Switched off 0.15 s into a two second shake, so the next request meets a camera that has been
  // moved.
  CameraShake::toggleShake();
  EXPECT_FALSE(CameraShake::isShakeOn());
  shakeFor(1.0f, 2.0f);
  EXPECT_FALSE(shake->doShake);
  EXPECT_FLOAT_EQ(offset(), 0.0f);
  test.step(5);
  EXPECT_FLOAT_EQ(offset(), 0.0f);
  CameraShake::toggleShake();
  EXPECT_TRUE(CameraShake::isShakeOn());
}

TEST_F(PlayfieldCameraTest, TheShakeSwitchShowsItsStateAndCountsEachPress) {
  std::vector<std::string> counted;
  // The hook is static and captures a local vector by reference, so it must be cleared before the
  // test returns.
  ShakeButton::logNonCriticalEvent = [&counted](std::string_view id) { counted.emplace_back(id); };
  GameObject* button = GameObject::create("shake button");
  // The button stays inactive until both pictures are assigned, because it shows the current state
  // as soon as it becomes active.
  button->setActive(false);
  auto* shakeButton = button->addComponent<ShakeButton>();
  GameObject* on = GameObject::create("on", button->transform());
  GameObject* off = GameObject::create("off", button->transform());
  shakeButton->shakeIsOn = Ref<GameObject>(on);
  shakeButton->shakeIsOff = Ref<GameObject>(off);
  button->setActive(true);
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());
  shakeButton->buttonWasPressed();
  EXPECT_FALSE(CameraShake::isShakeOn());
  EXPECT_FALSE(on->activeSelf());
  EXPECT_TRUE(off->activeSelf());
  EXPECT_EQ(counted, (std::vector<std::string>{"OPTIONS_SHAKE"}));
  ShakeButton::logNonCriticalEvent = nullptr;
}

}  // namespace
}  // namespace carom
