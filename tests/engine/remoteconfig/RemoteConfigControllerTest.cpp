/*
 * Checks how remote values are filtered, run as command lines and announced, both at the end of
 * boot and on later fetches. A test writes a JSON file into the game's data folder, boots through
 * the configuration booter and then the remote one, and reads the outcome from the shared
 * environment. Two observers append the probe value to a list, so one comparison shows how often
 * updates were announced and what was in force at that moment. Static state outlives a test, so
 * SetUp clears the probe keys and TearDown restores the flag and log format.
 */
#include "engine/remoteconfig/RemoteConfigController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/boot/BootController.h"
#include "engine/commands/CommandDispatch.h"
#include "engine/commands/ConfigurationController.h"
#include "engine/commands/ConfigurationControllerBooter.h"
#include "engine/config/EnvironmentController.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/logging/KDebug.h"
#include "engine/remoteconfig/RemoteConfigControllerBooter.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/device/Preferences.h"
#include "platform/files/Files.h"
#include "platform/services/LocalRemoteConfigService.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

constexpr const char* kProbe = "remote probe";

// A scene with the configuration and remote configuration booters in its chain, a local remote
// service reading the test's data folder, and a watcher of the two update notifications that
// notes the probe key's value at each.
class RemoteConfigControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The value comes first and the key second. Both keys start without a value, so a test cannot
    // read what an earlier one left in the shared environment.
    EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, kProbe);
    EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, "remote order");

    auto* configuration = GameObject::create("ConfigurationController")->addComponent<ConfigurationController>();
    configuration->loadRawConfig("::bootstrap\nsetEnv\tremote probe\tfrom bootstrap\n");
    remote = GameObject::create("RemoteConfigController")->addComponent<RemoteConfigController>();
    remote->setService(&service);

    GameObject* bootObject = GameObject::create("Boot");
    boot = bootObject->addComponent<BootController>();
    // The configuration booter goes first: the first notification is expected to see "from
    // bootstrap", so the bootstrap section must have run before remote values are announced.
    boot->bootChain.push_back(Ref<BootableComponent>(
        GameObject::create("ConfigBooter")->addComponent<ConfigurationControllerBooter>()));
    boot->bootChain.push_back(Ref<BootableComponent>(
        GameObject::create("RemoteBooter")->addComponent<RemoteConfigControllerBooter>()));

    // The probe is read when the notification arrives, not when the observer is added. Keeping
    // name as a bare pointer works because both callers pass string literals.
    auto note = [this](const char* name) {
      return [this, name] { updates.push_back(std::string(name) + ":" + probe()); };
    };
    NotificationServer::instance().addObserver(bootObject, "RemoteConfigWillUpdate", note("will"));
    NotificationServer::instance().addObserver(bootObject, "RemoteConfigDidUpdate", note("did"));
  }
  void TearDown() override {
    RemoteConfigController::HasReceivedIsInChinaThisBoot = false;
    KDebug::SetLogFormat(KDebug::LogFormat::Standard);
  }

  void writeRemote(const std::string& json) {
    ASSERT_TRUE(Files::writeText(game.dataFolder() / LocalRemoteConfigService::kSourceFileName, json));
  }
  std::string probe() const { return EnvironmentController::instance().stringForKey(kProbe, "unset"); }
  bool bootAndWait() {
    boot->bootLoadDidComplete();
    bool started = false;
    boot->gameStartEvent.addListener([&] { started = true; });
    return game.stepUntil([&] { return started; }, 20);
  }

  // Declared before game, so it is destroyed after it; the remote controller was handed its
  // address in SetUp.
  LocalRemoteConfigService service;
  TestGame game;
  BootController* boot = nullptr;
  RemoteConfigController* remote = nullptr;
  std::vector<std::string> updates;
};

TEST_F(RemoteConfigControllerTest, EndOfBootAppliesHandledKeysInOrderOnce) {
  EnvironmentController::instance().addEnvironmentValueForKey("Amazon", "marketplaceForLinking");
  // In a raw string \t reaches the JSON parser as an escape and becomes the tab between command
  // fields; [br] separates command lines within one value.
  writeRemote(R"({"rc_b": "setEnv\tremote order\tb",
                  "rc_a": "setEnv\tremote order\ta[br]setEnv\tremote probe\tFrom Remote[br]",
                  "rc_B": "setEnv\tremote order\tcapital",
                  "rc_demo_x": "setEnv\tremote demo\tyes"})");
  ASSERT_TRUE(bootAndWait());
  game.step(3);
  // "From Remote" was sent and "from remote" is read back, so the value is lower-cased on its way
  // in. The three extra steps above would expose a second round of notifications.
  EXPECT_EQ(updates, (std::vector<std::string>{"will:from bootstrap", "did:from remote"}));
  // The writes run capital, a, b, so b is left standing. The rc_demo_ key below is not run,
  // although it also begins with rc_.
  EXPECT_EQ(EnvironmentController::instance().stringForKey("remote order"), "b");
  EXPECT_EQ(EnvironmentController::instance().stringForKey("remote demo", "unset"), "unset");
  // Ordinal order, the same on every device: capitals first.
  EXPECT_EQ(remote->remoteCommandKeys, (std::vector<std::string>{"rc_B", "rc_a", "rc_b"}));
  EXPECT_EQ(service.lastAttributes().at("marketplace"), "amazon");
}

TEST_F(RemoteConfigControllerTest, LaterRemoteFetchAppliesNewValuesBetweenTheNotifications) {
  writeRemote(R"({"rc_a": "setEnv\tremote probe\tfirst"})");
  ASSERT_TRUE(bootAndWait());
  writeRemote(R"({"rc_a": "setEnv\tremote probe\tsecond"})");
  // Pausing and resuming is what triggers the second fetch here. "will:first" then shows that the
  // old value is still in force when the first notification goes out.
  Application::setPaused(true);
  Application::setPaused(false);
  game.step(2);
  EXPECT_EQ(updates, (std::vector<std::string>{"will:from bootstrap", "did:first", "will:first", "did:second"}));

  // A fetch that brings nothing new from the source applies nothing.
  std::filesystem::remove(game.dataFolder() / LocalRemoteConfigService::kSourceFileName);
  remote->fetch();
  game.step(2);
  // Boot and resume gave two pairs; the fetch without a source file adds neither half of a third.
  EXPECT_EQ(updates.size(), 4u);
}

TEST_F(RemoteConfigControllerTest, WithoutHandledKeysOnlyTheFirstNotificationGoesOut) {
  writeRemote(R"({"other": "setEnv\tremote probe\tx", "rc_demo_a": "setEnv\tremote probe\ty"})");
  ASSERT_TRUE(bootAndWait());
  EXPECT_EQ(updates, std::vector<std::string>{"will:from bootstrap"});
}

TEST_F(RemoteConfigControllerTest, ChinaSwitchIsRememberedAfterItsLinesRan) {
  writeRemote(R"({"rc_region": "setEnv\tIsInChina\tno"})");
  ASSERT_TRUE(bootAndWait());
  EXPECT_TRUE(RemoteConfigController::HasReceivedIsInChinaThisBoot);
  EXPECT_EQ(Preferences::device().getInt("rcc_heriic", 0), 1);
  // The default is true, so a false answer can only come from the remote line's "no".
  EXPECT_FALSE(EnvironmentController::instance().boolForKey("IsInChina", true));
}

// A key without the rc_ prefix is served as plain text rather than run. The local value is added
// after boot and still loses, so precedence does not depend on which was set last.
TEST_F(RemoteConfigControllerTest, TextLookupsSeeRemoteValuesFirst) {
  writeRemote(R"({"remote welcome": "Hello"})");
  ASSERT_TRUE(bootAndWait());
  EnvironmentController::instance().addEnvironmentValueForKey("local", "remote welcome");
  EXPECT_EQ(EnvironmentController::instance().stringForKey("remote welcome"), "Hello");
}

}  // namespace
}  // namespace carom
