#include <gtest/gtest.h>

#include <optional>

#include "app/DeveloperSwitches.h"
#include "devtools/capture/AutotestGifCapture.h"
#include "devtools/screencap/AutotestScreenCapture.h"
#include "engine/buildflags/DebugButtons.h"
#include "engine/config/EnvironmentController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/render/RenderSystem.h"
#include "tests/app/DeveloperBuildKind.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

enum class Switch { screenCapture, gifCapture, debugButtons };

struct SwitchCase {
  Switch which;
  bool developerBuild;
  const char* configured;
  // The scene or a local run asks for it without the key.
  bool askedLocally;
  bool on;
};

const char* keyOf(Switch which) {
  switch (which) {
    case Switch::screenCapture:
      return AutotestScreenCapture::kEnabledKey;
    case Switch::gifCapture:
      return AutotestGifCapture::kEnabledKey;
    case Switch::debugButtons:
      return DebugButtons::kKey;
  }
  return "";
}

// Whether the switch is on once the game has booted with it.
bool switchedOn(const SwitchCase& c, TestGame& game) {
  switch (c.which) {
    case Switch::screenCapture: {
      auto* capture = GameObject::create("AutotestScreenCapture")->addComponent<AutotestScreenCapture>();
      capture->capEnabled = c.askedLocally;
      capture->bootstrapDidComplete();
      game.step();
      return findObjectOfType<AutotestScreenCapture>() != nullptr;
    }
    case Switch::gifCapture: {
      auto* capture = GameObject::create("AutotestGifCapture")->addComponent<AutotestGifCapture>();
      capture->captureRequested = c.askedLocally;
      capture->bootstrapDidComplete();
      game.step();
      return findObjectOfType<AutotestGifCapture>() != nullptr;
    }
    case Switch::debugButtons:
      followDeveloperBuild();
      return DebugButtons::areOn();
  }
  return false;
}

// Remote configuration can set any key, so a developer switch of the configuration counts only in
// a developer build: a release build keeps it off however it is set, while a local request holds in
// either build.
TEST(DeveloperSwitchesTest, ConfigurationTurnsADeveloperSwitchOnOnlyInADeveloperBuild) {
  const SwitchCase cases[] = {
      {Switch::screenCapture, true, "YES", false, true},   {Switch::screenCapture, false, "YES", false, false},
      {Switch::screenCapture, true, "NO", false, false},   {Switch::screenCapture, false, "NO", true, true},
      {Switch::gifCapture, true, "YES", false, true},      {Switch::gifCapture, false, "YES", false, false},
      {Switch::gifCapture, true, "NO", false, false},      {Switch::gifCapture, false, "NO", true, true},
      {Switch::debugButtons, true, "true", false, true},   {Switch::debugButtons, false, "true", false, false},
      {Switch::debugButtons, true, "false", false, false},
  };
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << keyOf(c.which) << ", developer build " << c.developerBuild << ", key "
                                      << c.configured << ", asked locally " << c.askedLocally);
    TestGame game;
    game.game().addSystem<RenderSystem>(RenderSurfaceOptions{.headless = true, .width = 40, .height = 24});
    const BuildKind build(c.developerBuild);
    EnvironmentController::instance().addEnvironmentValueForKey(c.configured, keyOf(c.which));
    EXPECT_EQ(switchedOn(c, game), c.on);
    EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, keyOf(c.which));
  }
}

}  // namespace
}  // namespace carom
