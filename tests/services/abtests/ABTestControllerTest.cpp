/*
 * Checks that joining and leaving A/B tests is reported to analytics and that the list of joined
 * tests survives a restart. A GameRun plays one process of the game: it builds the boot chain,
 * takes remote lines from a file, and can hand its saved files to a following run. The boot chain
 * loads the state store before the A/B tests read their list from it, and remote joinTest lines
 * arrive last. The fixture keeps the analytics log outside the runs, so events of successive runs
 * add up in one list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/boot/BootController.h"
#include "engine/commands/ConfigurationController.h"
#include "engine/commands/ConfigurationControllerBooter.h"
#include "engine/logging/KDebug.h"
#include "engine/remoteconfig/RemoteConfigControllerBooter.h"
#include "foundation/state/GameStateController.h"
#include "foundation/state/GameStateControllerBooter.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/files/FileWriter.h"
#include "platform/files/Files.h"
#include "platform/services/LocalRemoteConfigService.h"
#include "services/abtests/ABTestController.h"
#include "tests/services/analytics/AnalyticsFixture.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

// Runs its step right after the state store has loaded.
class AfterStateLoad : public BootableComponent {
 public:
  // Optional; a test uses it to change the stored state after loading and before the next booter
  // in the chain reads it.
  std::function<void()> step;
  void bootstrap(BootCompletion completion) override {
    if (step) step();
    completion();
  }
};

// One process of the game: the state store, the A/B tests before the "bootstrap" block, the
// configuration and remote configuration, and analytics recording what it sends.
class GameRun {
 public:
  // The chain order matters. ABTestController needs the loaded state store, and it has to stand
  // ahead of the configuration and remote booters, whose commands can declare tests.
  GameRun(const fs::path& savedFolder, AnalyticsLog& sent) : game(1.0 / 60.0, copyOf(savedFolder)) {
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    GameObject::create("GameStateController")->addComponent<GameStateController>();
    GameObject::create("ConfigurationController")
        ->addComponent<ConfigurationController>()
        ->loadRawConfig("::bootstrap\nsetEnv\tsendAnalytics\ttrue\nsetEnv\tenable analytics\ttrue\n");
    auto* remote = GameObject::create("RemoteConfigController")->addComponent<RemoteConfigController>();
    remote->setService(&service);
    auto* analytics = GameObject::create("Analytics")->addComponent<RecordingAnalyticsController>();
    analytics->log = &sent;
    boot = GameObject::create("Boot")->addComponent<BootController>();
    boot->bootChain.emplace_back(GameObject::create("StateBooter")->addComponent<GameStateControllerBooter>());
    afterStateLoad = GameObject::create("AfterStateLoad")->addComponent<AfterStateLoad>();
    boot->bootChain.emplace_back(afterStateLoad);
    tests = GameObject::create("ABTestController")->addComponent<ABTestController>();
    boot->bootChain.emplace_back(tests);
    boot->bootChain.emplace_back(GameObject::create("ConfigBooter")->addComponent<ConfigurationControllerBooter>());
    boot->bootChain.emplace_back(analytics);
    boot->bootChain.emplace_back(GameObject::create("RemoteBooter")->addComponent<RemoteConfigControllerBooter>());
  }

  // The lines go into a JSON string, so callers write \t in raw strings and the JSON parser turns
  // it into a tab, while [br] separates one command from the next. Call it before start or resume,
  // which do the fetching.
  void declareRemotely(const std::string& lines) {
    ASSERT_TRUE(Files::writeText(game.dataFolder() / LocalRemoteConfigService::kSourceFileName,
                                 R"({"rc_tests": ")" + lines + R"("})"));
  }
  bool start() {
    bool started = false;
    // Listening begins before the boot is set off, so the start event cannot slip by. The three
    // extra steps give work that follows the start a chance to finish before a test looks at the
    // results.
    boot->gameStartEvent.addListener([&] { started = true; });
    boot->bootLoadDidComplete();
    const bool booted = game.stepUntil([&] { return started; }, 30);
    game.step(3);
    return booted;
  }
  // Back from the background: a new fetch, whose lines run before "RemoteConfigDidUpdate".
  void resume() {
    Application::setPaused(true);
    Application::setPaused(false);
    game.step(3);
  }
  // Writes the state store to disk and keeps its files for the next run.
  void keepSaves(const fs::path& folder) {
    GameStateController::save();
    // Saving hands the files to the writer, and draining waits until they are on disk; copying
    // without it could miss the latest state.
    FileWriter::shared().drain();
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(game.dataFolder())) {
      // Only plain files directly in the data folder are kept. Subfolders are passed over.
      if (entry.is_regular_file()) fs::copy(entry.path(), folder, fs::copy_options::overwrite_existing);
    }
  }

  // The remote controller holds a pointer to this service. Members are destroyed in reverse order,
  // so the service outlives the game that uses it.
  LocalRemoteConfigService service;
  TestGame game;
  ~GameRun() { KDebug::SetLogLevel(KDebug::LogLevel::None); }

  BootController* boot = nullptr;
  AfterStateLoad* afterStateLoad = nullptr;
  ABTestController* tests = nullptr;

 private:
  // The run works on its own copy, so the kept files stay as the earlier run left them. The copy
  // lies beside the original, for example "saves-run" next to "saves", and a leftover one is
  // removed first because old files would mix with the new ones.
  static fs::path copyOf(const fs::path& saved) {
    if (saved.empty()) return {};
    const fs::path folder = fs::path(saved.string() + "-run");
    fs::remove_all(folder);
    fs::copy(saved, folder, fs::copy_options::recursive);
    return folder;
  }
};

class ABTestControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the unique name into this array, so it cannot be a constant string. Each test
    // gets its own folder.
    char pattern[] = "/tmp/carom-abtests-XXXXXX";
    kept = mkdtemp(pattern);
  }
  void TearDown() override {
    // This flag is static and would otherwise carry over from one test's boot into the next.
    RemoteConfigController::HasReceivedIsInChinaThisBoot = false;
    fs::remove_all(kept);
  }

  // "join:A", "leave:B", ... in the order sent.
  std::vector<std::string> membership() const {
    std::vector<std::string> out;
    for (const auto& event : sent.events) {
      // Events without a test_id give "?", so a join or leave sent without its id shows up in the
      // comparison instead of being lost.
      const auto* id = event.record.find("test_id");
      const std::string text = id != nullptr ? std::get<std::string>(*id) : "?";
      if (event.name == WumbleAnalyticsController::Event::AB_TEST_JOIN) out.push_back("join:" + text);
      if (event.name == WumbleAnalyticsController::Event::AB_TEST_LEAVE) out.push_back("leave:" + text);
    }
    return out;
  }
  // The stored form is the count followed by the ids, such as "2,b,c", or "0" for an empty list.
  static std::string stored() { return GameStateController::playerStringForKey(ABTestController::kStateKey, ""); }

  fs::path kept;
  AnalyticsLog sent;
};

TEST_F(ABTestControllerTest, RemoteChangesSendJoinsAndLeavesInOrderAndTheListOutlivesARestart) {
  {
    GameRun first({}, sent);
    first.declareRemotely(R"(joinTest\ta[br]joinTest\tb)");
    ASSERT_TRUE(first.start());
    EXPECT_EQ(membership(), (std::vector<std::string>{"join:a", "join:b"}));

    // A later fetch in the same run: a new id joins; one no longer declared stays until a restart.
    first.declareRemotely(R"(joinTest\tb[br]joinTest\tc)");
    first.resume();
    EXPECT_EQ(membership(), (std::vector<std::string>{"join:a", "join:b", "join:c"}));
    EXPECT_EQ(stored(), "3,a,b,c") << "an id declared again is kept once";
    first.keepSaves(kept / "saves");
  }
  {
    GameRun second(kept / "saves", sent);
    second.declareRemotely(R"(joinTest\tb[br]joinTest\tc)");
    ASSERT_TRUE(second.start());
    EXPECT_EQ(second.tests->previousTests(), (std::vector<std::string>{"b", "c"}));
    // The first three entries were sent by the first run. The second loads a, b and c, sees only b
    // and c declared, and so reports nothing but the departure of a.
    EXPECT_EQ(membership(), (std::vector<std::string>{"join:a", "join:b", "join:c", "leave:a"}));
    EXPECT_EQ(stored(), "2,b,c");
  }
}

TEST_F(ABTestControllerTest, ARunDeclaringNoTestLeavesEveryStoredOne) {
  GameRun run({}, sent);
  // The list is planted between the loading of the state store and the moment the A/B tests read
  // it.
  run.afterStateLoad->step = [] { GameStateController::setPlayerStringForKey(ABTestController::kStateKey, "2,A,B"); };
  // The fetch brings a command, but no joinTest, so both stored ids count as dropped and leave in
  // their stored order.
  run.declareRemotely(R"(setEnv\tunrelated\tx)");
  ASSERT_TRUE(run.start());
  EXPECT_EQ(membership(), (std::vector<std::string>{"leave:A", "leave:B"}));
  EXPECT_EQ(stored(), "0");
}

TEST_F(ABTestControllerTest, AStoredListShorterThanItsCountReadsTheMissingIdsAsNone) {
  BootedStateStore state;
  ASSERT_TRUE(state.boot());
  // The count says three but one id follows. The count decides the length, and the two gaps are
  // filled with "none".
  GameStateController::setPlayerStringForKey(ABTestController::kStateKey, "3,A");
  auto* tests = GameObject::create("ABTestController")->addComponent<ABTestController>();
  bool completed = false;
  // bootstrap is called directly, without a boot chain. It has to complete before it returns,
  // since no game step follows.
  tests->bootstrap(BootCompletion("ABTestController", [&completed] { completed = true; }));
  EXPECT_TRUE(completed);
  EXPECT_TRUE(tests->needsCompletion);
  EXPECT_EQ(tests->previousTests(), (std::vector<std::string>{"A", "none", "none"}));
}

}  // namespace
}  // namespace carom
