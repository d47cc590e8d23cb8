/*
 * Runs configuration scripts through the real controller, from loading the text to the environment
 * values its commands set, and checks the wipe of saved games. Scripts are started by the boot
 * chain, by a tester component or by a direct block run. The wipe tests work on real files in the
 * data folder and check both what goes and what must stay.
 */
#include "engine/commands/ConfigurationController.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/boot/BootController.h"
#include "engine/commands/CommandDispatch.h"
#include "engine/commands/CommandTester.h"
#include "engine/commands/ConfigurationControllerBooter.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/storage/PersistentStorage.h"
#include "platform/core/GameObject.h"
#include "platform/files/FileWriter.h"
#include "platform/files/Files.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

class ConfigurationControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { KDebug::SetLogLevel(KDebug::LogLevel::All); }
  void TearDown() override {
    KDebug::SetLogLevel(KDebug::LogLevel::None);
    KDebug::SetLogFormat(KDebug::LogFormat::Standard);
    // Booting fills the static dispatcher with the shared commands; leaving them would let one
    // test's registrations decide the next one's outcome.
    CommandDispatch::dispatcher().clearCommandRegistry();
  }
  TestGame game;
};

TEST_F(ConfigurationControllerTest, BooterRunsTheBootstrapBlockWithTheSharedCommands) {
  auto* controller = GameObject::create("ConfigurationController")->addComponent<ConfigurationController>();
  // The block mixes a plain command, a name nobody registered and a jump to a second block. The
  // unknown name must be passed over silently, so that the jump after it still runs and sets
  // "config more" to 2.
  controller->loadRawConfig(
      "::Bootstrap\nsetEnv\tconfig booted\tyes\nunknownYet\t1\nrun\tmore\n::more\nsetEnv\tconfig more\t2\n");
  GameObject* bootObject = GameObject::create("Boot");
  auto* boot = bootObject->addComponent<BootController>();
  auto* booter = GameObject::create("ConfigurationControllerBooter")->addComponent<ConfigurationControllerBooter>();
  // The chain has to hold the booter before the load is reported complete on the next line.
  boot->bootChain.push_back(Ref<BootableComponent>(booter));
  boot->bootLoadDidComplete();
  // The script does not have to finish inside the call above, so the game is stepped a few frames
  // before the results are read.
  game.step(5);
  EXPECT_TRUE(EnvironmentController::instance().boolForKey("config booted", false));
  EXPECT_EQ(EnvironmentController::instance().intForKey("config more", 0), 2);
  EXPECT_TRUE(game.log().contains("[CONFIGBOOTER] running config boot script..."));
  EXPECT_FALSE(game.log().contains("Command Failed"));
  EXPECT_TRUE(boot->chainControl->finished());
}

TEST_F(ConfigurationControllerTest, CommandTesterRunsTheBootstrapBlockWhenItStarts) {
  GameObject::create("ConfigurationController")
      ->addComponent<ConfigurationController>()
      ->loadRawConfig("::bootstrap\nsetEnv\tconfig tester\tran\n");
  GameObject::create("Tester")->addComponent<CommandTester>();
  // Adding the component runs nothing yet; the block runs on the first step. The default stored by
  // this read does not hide the value set later.
  EXPECT_EQ(EnvironmentController::instance().stringForKey("config tester", "unset"), "unset");
  game.step();
  EXPECT_EQ(EnvironmentController::instance().stringForKey("config tester"), "ran");
}

TEST_F(ConfigurationControllerTest, RunBlockWithoutAControllerOrBlockLogsAndRunsNothing) {
  CommandDispatch::runBlock("bootstrap");
  EXPECT_TRUE(game.log().contains("[CommandDispatch] ConfigurationController.instance is null"));

  // A new controller already has a configuration, only an empty one, so the message moves from a
  // missing controller to a missing block.
  GameObject::create("ConfigurationController")->addComponent<ConfigurationController>();
  CommandDispatch::runBlock("bootstrap");
  EXPECT_TRUE(game.log().contains("[CommandDispatch] Cannot find command: bootstrap"));
}

TEST_F(ConfigurationControllerTest, ShippedScriptsLoadWithABootstrapBlock) {
  auto* controller = GameObject::create("ConfigurationController")->addComponent<ConfigurationController>();
  for (const fs::path& file : Files::listFiles(fs::path(CAROM_ASSETS) / "config")) {
    if (file.extension() != ".txt") continue;
    // The loader takes paths relative to the assets folder, while the listing gives them with that
    // folder in front.
    ASSERT_TRUE(controller->loadContentScript(fs::relative(file, CAROM_ASSETS))) << file;
    EXPECT_FALSE(controller->config().commandBlocks.empty()) << file;
  }
  // Without a path the controller loads its default script, and that one must contain the
  // bootstrap block.
  ASSERT_TRUE(controller->loadContentScript());
  const CommandBlock* bootstrap = controller->commandBlockWithKey("BOOTSTRAP");
  ASSERT_NE(bootstrap, nullptr);
  EXPECT_FALSE(bootstrap->commandList.empty());
}

// The reset wipes right after the last save was asked for: that save must not land afterwards.
TEST_F(ConfigurationControllerTest, AWipeRightAfterASaveLeavesNoSaveBehind) {
  auto storage = PersistentStorage::storageFromSaveFile();
  storage->setString("progress", "the old game");
  storage->save();
  ConfigurationController::sandblastCachedConfig();
  // Waits for the queued file work, since a save that lands late would otherwise appear only after
  // the check.
  FileWriter::shared().drain();
  EXPECT_FALSE(fs::exists(Files::dataFolder() / "core.dmp.2.1"));
}

TEST_F(ConfigurationControllerTest, WipeDeletesOnlyTheSaveFiles) {
  const fs::path folder = Files::dataFolder();
  // Two names start with "core." and go. Each of the others misses one condition: rec.dmp and
  // preferences.json start differently and coreX has no dot, while core.keep below is a folder,
  // not a file.
  for (const char* name : {"core.dmp", "core.1.dmp", "rec.dmp", "coreX", "preferences.json"}) {
    ASSERT_TRUE(Files::writeText(folder / name, "x"));
  }
  fs::create_directories(folder / "core.keep");
  ConfigurationController::sandblastCachedConfig();
  EXPECT_FALSE(fs::exists(folder / "core.dmp"));
  EXPECT_FALSE(fs::exists(folder / "core.1.dmp"));
  for (const char* kept : {"rec.dmp", "coreX", "preferences.json", "core.keep"}) {
    EXPECT_TRUE(fs::exists(folder / kept)) << kept;
  }
  EXPECT_TRUE(game.log().contains("Directory: " + folder.string()));
  EXPECT_TRUE(game.log().contains("Yes, deleting: " + (folder / "core.dmp").string()));
}

TEST_F(ConfigurationControllerTest, WipeRefusesTheRootFolder) {
  const fs::path original = Files::dataFolder();
  Files::setDataFolder("/");
  ConfigurationController::sandblastCachedConfig();
  // The data folder is a process-wide setting, so it is put back before anything else uses it.
  Files::setDataFolder(original);
  EXPECT_TRUE(game.log().contains("[ConfigurationController] Refusing to wipe the data folder '/'"));
  // This line is logged by a wipe that goes ahead, so its absence shows that the refusal came
  // first.
  EXPECT_FALSE(game.log().contains("Directory: "));
}

}  // namespace
}  // namespace carom
