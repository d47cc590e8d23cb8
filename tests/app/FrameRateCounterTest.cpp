#include <gtest/gtest.h>

#include <optional>

#include "engine/config/EnvironmentController.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "tests/app/PlayableGame.h"
#include "ui/layout/ScreenSafeController.h"
#include "ui/overlays/FrameRateCounter.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

class FrameRateCounterTest : public PlayableGame {
 protected:
  ~FrameRateCounterTest() override {
    EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, "enableFpsCounter");
  }
};

// The booted interface carries the counter; the configuration switch turns it on.
TEST_F(FrameRateCounterTest, ThePlayerCanTurnOnTheFrameRateInTheCorner) {
  EnvironmentController::instance().addEnvironmentValueForKey("true", "enableFpsCounter");
  ASSERT_TRUE(bootToTheEnd());
  const FrameRateCounter* counter = findObjectOfType<FrameRateCounter>();
  ASSERT_NE(counter, nullptr) << "shown";
  test.step(kFramesPerSecond);
  ASSERT_NE(counter->label, nullptr);
  EXPECT_EQ(counter->label->text, "20 FPS");
}

// The panel stack knows the interface's safe-area root that the layout components follow.
TEST_F(FrameRateCounterTest, TheInterfaceHasItsSafeAreaRoot) {
  ASSERT_TRUE(bootToTheEnd());
  const MenuController* menu = MenuController::instance();
  ASSERT_NE(menu, nullptr);
  const ScreenSafeController* safeArea = menu->screenSafeController.get();
  ASSERT_NE(safeArea, nullptr);
  EXPECT_EQ(safeArea->gameObject()->name(), "SafeArea");
}

}  // namespace
}  // namespace carom
