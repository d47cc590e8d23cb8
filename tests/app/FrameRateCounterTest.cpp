#include <gtest/gtest.h>

#include <optional>

#include "engine/config/EnvironmentController.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "tests/app/PlayableGame.h"
#include "ui/overlays/FrameRateCounter.h"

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

}  // namespace
}  // namespace carom
