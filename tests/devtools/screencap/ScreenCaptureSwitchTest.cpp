#include <gtest/gtest.h>

#include <optional>

#include "devtools/panels/DeveloperBuild.h"
#include "devtools/screencap/AutotestScreenCapture.h"
#include "engine/config/EnvironmentController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/render/RenderSystem.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

struct SwitchCase {
  bool developerBuild;
  const char* configured;
  bool sceneAsks;
  bool kept;
};

// The configuration key is a developer switch: a release build keeps no capture however it is set
// (remote configuration could set it), while the scene's own request holds in either build.
TEST(ScreenCaptureSwitchTest, TheKeyTurnsCaptureOnOnlyInADeveloperBuild) {
  const SwitchCase cases[] = {
      {true, "YES", false, true},   {false, "YES", false, false}, {true, "NO", false, false},
      {false, "NO", true, true},
  };
  for (const SwitchCase& c : cases) {
    TestGame game;
    game.game().addSystem<RenderSystem>(RenderSurfaceOptions{.headless = true, .width = 40, .height = 24});
    DeveloperBuild::setForTests(c.developerBuild);
    EnvironmentController::instance().addEnvironmentValueForKey(c.configured, AutotestScreenCapture::kEnabledKey);
    auto* capture = GameObject::create("AutotestScreenCapture")->addComponent<AutotestScreenCapture>();
    capture->capEnabled = c.sceneAsks;
    capture->bootstrapDidComplete();
    game.step();
    EXPECT_EQ(findObjectOfType<AutotestScreenCapture>() != nullptr, c.kept)
        << "developer build " << c.developerBuild << ", key " << c.configured << ", scene " << c.sceneAsks;
    EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, AutotestScreenCapture::kEnabledKey);
    DeveloperBuild::setForTests(std::nullopt);
  }
}

}  // namespace
}  // namespace carom
