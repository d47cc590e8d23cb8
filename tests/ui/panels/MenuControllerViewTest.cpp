/*
 * Checks the parts of the menu controller that depend on the view: turning world points into
 * interface positions, and showing the frame rate counter. The fixture gives the root a fixed size
 * and adds a main camera, but no interface camera. Conversion from world points works without one,
 * whereas conversion from screen points doesn't.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/config/EnvironmentController.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "tests/ui/panels/PanelFixture.h"
#include "ui/overlays/FrameRateCounter.h"

namespace carom {
namespace {

class MenuControllerViewTest : public PanelFixture {
 protected:
  // Steps of a thirtieth of a second are what makes the counter read "30 FPS" later.
  MenuControllerViewTest() : PanelFixture(1.0 / 30.0) {
    root->getComponent<RectTransform>()->sizeDelta = {1080.0f, 1600.0f};
    root->addComponent<CanvasScaler>();
    GameObject* eye = GameObject::create("Gameplay Camera");
    eye->setTag("MainCamera");
    eye->transform()->setPosition({2.0f, 3.0f, -10.0f});
    eye->addComponent<Camera>();
  }
  ~MenuControllerViewTest() override {
    // The environment outlives the fixture, so the setting is removed here to keep it out of other
    // tests.
    EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, "enableFpsCounter");
  }
};

TEST_F(MenuControllerViewTest, WorldPointsLandOnTheRootRectangleWithoutAnInterfaceCamera) {
  EXPECT_EQ(menu->getUICamera(), nullptr);
  EXPECT_EQ(menu->rootCanvasRect(), root->getComponent<RectTransform>());
  // The point lies straight ahead of the camera at (2, 3), so it lands in the middle of the 1080
  // by 1600 root: 540 and 800.
  const Vector3 centre = menu->uiPositionForWorldPosition({2.0f, 3.0f, 0.0f});
  EXPECT_FLOAT_EQ(centre.x, 540.0f);
  EXPECT_FLOAT_EQ(centre.y, 800.0f);
  EXPECT_FLOAT_EQ(centre.z, 0.0f);
  EXPECT_FLOAT_EQ(menu->verticalScaleFactor(), 1920.0f / 1600.0f);

  // Without an interface camera the answer is the zero position and a log entry, not a crash.
  const Vector3 none = menu->uiPositionForScreenPosition({10.0f, 20.0f, 0.0f});
  EXPECT_FLOAT_EQ(none.x, 0.0f);
  EXPECT_FLOAT_EQ(none.y, 0.0f);
  EXPECT_TRUE(game.log().contains("[MenuController] Failed to get the UI camera"));
}

TEST_F(MenuControllerViewTest, TheFrameRateCounterShowsOnlyWhenTheConfigurationTurnsItOn) {
  struct Case {
    std::optional<std::string> setting;
    bool shown;
  };
  for (const Case& c : {Case{std::nullopt, false}, Case{"true", true}}) {
    SCOPED_TRACE(c.setting.value_or("unset"));
    EnvironmentController::instance().addEnvironmentValueForKey(c.setting, "enableFpsCounter");
    GameObject* counterObject = GameObject::create("FrameRateCounter", root->transform());
    auto* counter = counterObject->addComponent<FrameRateCounter>();
    counter->label = counterObject->addComponent<Text>();
    // The counter starts hidden, so if it shows afterwards, bootstrap() turned it on.
    counterObject->setActive(false);
    menu->bootstrap();
    EXPECT_EQ(counterObject->activeSelf(), c.shown);
    // Forty steps are about 1.33 s, time enough for a rate to be measured and written.
    game.step(40);
    EXPECT_EQ(counter->label->text, c.shown ? "30 FPS" : "");
    destroy(counterObject);
    // A step lets the destruction take effect before the next case creates a counter of the same
    // name.
    game.step();
  }
}

}  // namespace
}  // namespace carom
