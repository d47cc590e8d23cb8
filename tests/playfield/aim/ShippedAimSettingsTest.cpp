/*
 * Runs the shipped configuration scripts through the real boot chain and checks that the
 * environment then holds usable aiming and launch values. The scripts are joined and loaded before
 * the boot starts, and the values are read only after the chain has finished.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/boot/BootController.h"
#include "engine/commands/ConfigurationController.h"
#include "engine/commands/ConfigurationControllerBooter.h"
#include "engine/config/EnvironmentController.h"
#include "platform/core/GameObject.h"
#include "platform/files/Files.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

// Without these keys aiming freezes (no smoothing) or allows only a straight-up throw.
TEST(ShippedAimSettings, TheBootScriptSetsTheAimingAndLaunchKeys) {
  TestGame game;
  auto* configuration = GameObject::create("ConfigurationController")->addComponent<ConfigurationController>();
  std::string script;
  for (const char* name : {"bootstrap.txt", "levels.txt"}) {
    const auto text = Files::readText(fs::path(CAROM_ASSETS) / "config" / name);
    ASSERT_TRUE(text) << name;
    // The line break keeps the last command of one script from running into the first of the next.
    script += *text + "\n";
  }
  configuration->loadRawConfig(script);
  auto* boot = GameObject::create("Boot")->addComponent<BootController>();
  auto* configBooter =
      GameObject::create("ConfigurationControllerBooter")->addComponent<ConfigurationControllerBooter>();
  boot->bootChain = {Ref<BootableComponent>(configBooter)};
  boot->bootLoadDidComplete();
  // The chain control may not exist yet on the first steps, hence the null test.
  ASSERT_TRUE(game.stepUntil([&] { return boot->chainControl && boot->chainControl->finished(); }, 20));

  auto& environment = EnvironmentController::instance();
  // The fallbacks are 0 and false, so a key that the scripts leave out fails its check.
  EXPECT_GT(environment.floatForKey("low frequency drag value", 0.0f), 0.0f);
  EXPECT_FLOAT_EQ(environment.floatForKey("max aiming arrow angle", 0.0f), 79.0f);
  EXPECT_FLOAT_EQ(environment.floatForKey("max aiming buffer angle", 0.0f), 5.0f);
  EXPECT_GT(environment.floatForKey("time past max angle to still throw", 0.0f), 0.0f);
  EXPECT_TRUE(environment.boolForKey("enable aiming style changing", false));
  EXPECT_FALSE(game.log().contains("Command Failed"));
}

}  // namespace
}  // namespace carom
