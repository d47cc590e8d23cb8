/*
 * Runs the cloud configuration check against a loopback https server and looks at what was loaded,
 * cached, logged and completed. Each test publishes a manifest (a version and a sha256 digest) and
 * a bundle through serve(), then check() starts the download and steps the game until a load is
 * recorded. Accepted text is cached with its version, while a refused or failed download loads the
 * factory text instead. The server's handler and the tests share the route table and request list
 * under one mutex.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/config/EnvironmentController.h"
#include "engine/files/SystemHelper.h"
#include "engine/logging/KDebug.h"
#include "engine/tools/GoogleDocConfig.h"
#include "platform/core/GameObject.h"
#include "platform/crypto/Sha256.h"
#include "platform/files/Files.h"
#include "platform/net/HttpClient.h"
#include "tests/support/TestGame.h"
#include "tests/support/net/LoopbackHttpsServer.h"

namespace carom {
namespace {

// The digest in a manifest is taken over exactly these bytes, so the bundle and digestLine() must
// both use this constant.
constexpr const char* kCloudText = "setEnv\tlives\t9";

// A configuration kind that records what it loaded.
class LevelsConfig : public GoogleDocConfig {
 public:
  // Records the text in force at each load, so the size of loaded is also the number of loads.
  void loadConfiguration() override { loaded.push_back(configFile()); }
  std::string configurationName() const override { return "levels"; }
  bool shouldLoadFromCloud() override { return true; }
  std::string bundleVersion() const override { return appVersion; }

  // Supplies both parts the tests rely on: 1.4 becomes the folder in the address, and 7 is the
  // minor version a manifest is compared with, so 12 is accepted and 6 is refused.
  std::string appVersion = "1.4.7";
  std::vector<std::string> loaded;
};

// Fixture whose server lives for the whole suite, while the game, the configuration and the
// published routes are renewed for each test.
class GoogleDocConfigTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    peer_ = new LoopbackHttpsServer();
    peer_->server().Get(R"(/cfg/(.*))", [](const httplib::Request& req, httplib::Response& res) {
      // The handler runs on a server thread, so it takes the mutex before touching the shared
      // lists. The path is recorded before the lookup, which means requests answered with 404 are
      // listed too.
      std::lock_guard lock(mutex_);
      requested_.push_back(req.path);
      const auto found = routes_.find(req.path);
      if (found == routes_.end()) {
        res.status = 404;
        return;
      }
      res.set_content(found->second, "text/plain");
    });
    peer_->start();
  }
  static void TearDownTestSuite() { delete peer_; }

  void SetUp() override {
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    HttpClient::shared().setCaFile(peer_->caFile());
    // The double slash is the empty address part that formatUrl() keeps between the version and
    // the name.
    serve("/cfg/1.4//levels",
          nlohmann::json{{"assets", {{{"name", "Levels"}, {"type", "text"}, {"text", kCloudText}}}}}.dump());
    config = GameObject::create("levelsConfig")->addComponent<LevelsConfig>();
    config->localConfigFile = std::make_shared<TextAsset>(TextAsset{"Levels", "factory text"});
    config->configurationUrl = peer_->url("/cfg/");
  }
  void TearDown() override {
    HttpClient::shared().setCaFile({});
    KDebug::SetLogLevel(KDebug::LogLevel::None);
    std::lock_guard lock(mutex_);
    // The server outlives the test, so routes left here would still be answered in the next one.
    routes_.clear();
    requested_.clear();
  }

  static void serve(const std::string& path, const std::string& body) {
    std::lock_guard lock(mutex_);
    routes_[path] = body;
  }
  static std::string digestLine(std::string_view text) { return "sha256:" + Sha256::hex(text); }

  // Runs the check and steps until the configuration has been loaded (or ten seconds pass).
  int check() {
    int completions = 0;
    config->getLatestConfigFromCloud([&completions] { ++completions; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits for a load, not for the completion, and so needs loaded to be empty at the start.
    // After a timeout the count so far is returned and the caller's check on loaded fails.
    while (config->loaded.empty() && std::chrono::steady_clock::now() < deadline) {
      game.step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Extra frames give a wrongly repeated completion time to be counted.
    game.step(3);
    return completions;
  }

  static inline LoopbackHttpsServer* peer_ = nullptr;
  static inline std::mutex mutex_;
  static inline std::map<std::string, std::string> routes_;
  static inline std::vector<std::string> requested_;

  TestGame game;
  LevelsConfig* config = nullptr;
};

TEST(GoogleDocConfigUrls, PartsAreJoinedWithOneSlash) {
  EXPECT_EQ(GoogleDocConfig::formatUrl({"https://h/cfg/", "1.4", "manifest"}), "https://h/cfg/1.4/manifest");
  // An empty part is kept and yields two slashes, whereas a missing one (nullopt, below) is
  // replaced by UNKNOWN_PARAMETER.
  EXPECT_EQ(GoogleDocConfig::formatUrl({"https://h/cfg", "1.4", "", "levels"}), "https://h/cfg/1.4//levels");
  EXPECT_EQ(GoogleDocConfig::formatUrl({"https://h", std::nullopt, "x"}), "https://h/UNKNOWN_PARAMETER/x");
}

TEST_F(GoogleDocConfigTest, ARecentVerifiedConfigurationIsCachedAndApplied) {
  serve("/cfg/1.4/manifest", "12\n" + digestLine(kCloudText) + "\n");
  EXPECT_EQ(check(), 1);
  ASSERT_EQ(config->loaded, std::vector<std::string>{kCloudText});
  EXPECT_EQ(Files::readText(config->localConfigCacheFilepath() + "_version"), "12");
  EXPECT_EQ(config->configFile(), kCloudText);
  EXPECT_EQ(EnvironmentController::instance().stringForKey("configurationFileLoaded_config"), "12");

  // A repeated call must neither complete nor load; a second load would make the size 2.
  config->getLatestConfigFromCloud([] { FAIL() << "the check runs once"; });
  game.step(3);
  EXPECT_EQ(config->loaded.size(), 1u);
}

TEST_F(GoogleDocConfigTest, RefusedDownloadsFallBackToTheFactoryTextAndCompleteOnce) {
  struct Case {
    std::string manifest;
    std::string expectedLog;
  };
  // The bundle served by SetUp stays valid throughout, so each refusal comes from the manifest
  // alone: version 6 is below 7, abc is no number, the third has no digest, and the last has the
  // digest of another text.
  const Case cases[] = {
      {"6 " + digestLine(kCloudText), "is older than our minor version:7"},
      {"abc", "[GoogleDocConfig] Failed to parse version string 'abc'"},
      {"12", "[GoogleDocConfig] The manifest names no sha256 digest"},
      {"12 " + digestLine("something else"), "does not match its digest"},
  };
  for (const Case& c : cases) {
    serve("/cfg/1.4/manifest", c.manifest);
    // A new component is needed per case because the check runs once per instance and check()
    // waits on an empty loaded list. It is assigned to config below since check() works on that
    // member.
    LevelsConfig* fresh = GameObject::create("levelsConfig")->addComponent<LevelsConfig>();
    fresh->localConfigFile = config->localConfigFile;
    fresh->configurationUrl = config->configurationUrl;
    config = fresh;
    // Without this, a message logged by an earlier case could satisfy the checks of a later one.
    game.log().clear();
    EXPECT_EQ(check(), 1) << c.manifest;
    EXPECT_EQ(config->loaded, std::vector<std::string>{"factory text"}) << c.manifest;
    EXPECT_TRUE(game.log().contains(c.expectedLog)) << c.manifest;
    EXPECT_TRUE(game.log().contains("Cloud levels failed to download.")) << c.manifest;
    EXPECT_FALSE(Files::exists(config->localConfigCacheFilepath())) << c.manifest;
  }
}

TEST_F(GoogleDocConfigTest, ABundleThatFailsAfterTheCompletionDoesNotCompleteAgain) {
  serve("/cfg/1.4/manifest", "12 " + digestLine(kCloudText));
  {
    // The block releases the mutex before check(); held any longer, it would block the server's
    // handler, which needs it to answer.
    std::lock_guard lock(mutex_);
    routes_.erase("/cfg/1.4//levels");
  }
  EXPECT_EQ(check(), 1);
  EXPECT_EQ(config->loaded, std::vector<std::string>{"factory text"});
  EXPECT_TRUE(game.log().contains("[ASSET BUNDLE] www download error:"));
}

TEST_F(GoogleDocConfigTest, OnlyHttpsAddressesAreAsked) {
  // A plain http address ends like any other failed download: one completion and the factory text.
  config->configurationUrl = "http://localhost:1/cfg/";
  EXPECT_EQ(check(), 1);
  EXPECT_EQ(config->loaded, std::vector<std::string>{"factory text"});
  std::lock_guard lock(mutex_);
  EXPECT_TRUE(requested_.empty());
}

}  // namespace
}  // namespace carom
