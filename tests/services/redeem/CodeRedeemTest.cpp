/*
 * Follows a support code from a deep link or a direct call, through a real HTTP exchange, to the
 * rewards revealed and the levels unlocked. One fixture runs against the game's own backend over
 * its stores, the other against a scripted server for answers that backend does not give. Both
 * share a headless scene whose settle() finishes the network work and then steps frames until a
 * result arrives. Configuration is process-wide, so the fixtures set it before building the scene
 * and the scene removes it when destroyed. Rewards are recorded instead of shown, so a test can
 * compare whole batches.
 */
#include <httplib.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/commands/CommandDispatch.h"
#include "engine/config/EnvironmentController.h"
#include "engine/notifications/NotificationServer.h"
#include "foundation/state/GameStateList.h"
#include "levels/catalogue/LevelController.h"
#include "platform/core/GameObject.h"
#include "platform/device/Preferences.h"
#include "platform/net/HttpClient.h"
#include "services/backend/BackendSdk.h"
#include "services/backend/GameSparksController.h"
#include "services/backend/server/BackendRequests.h"
#include "services/redeem/CodeRedeemController.h"
#include "services/redeem/DeepLinkController.h"
#include "services/redeem/RedeemReveal.h"
#include "tests/foundation/support/BootedStateStore.h"
#include "tests/services/backend/BackendStoresFixture.h"

namespace carom {
namespace {

using nlohmann::json;

// Records each reveal instead of showing it, and closes it at once.
class RecordingReveal : public RedeemReveal {
 public:
  void reveal(const std::vector<std::string>& rewards, std::function<void()> completion) override {
    revealed.push_back(rewards);
    // Calling an empty std::function would throw, hence the check. Running the completion inside
    // the call lets the redeem flow carry on without a player closing anything.
    if (completion) completion();
  }
  std::vector<std::vector<std::string>> revealed;
};

// A headless game with the state store, a ten-level main map, the backend client and the redeem
// controllers; frames are stepped only once every exchange in flight has ended.
class RedeemScene {
 public:
  // The scheme and the level limit are set before the controllers exist, so they are in place
  // whenever a controller reads them. The level lines run between the level controller's bootstrap
  // and bootstrapDidComplete(), so the catalogue holds its ten levels before its boot is finished.
  RedeemScene() {
    EnvironmentController::instance().addEnvironmentValueForKey(std::string("carom://"), DeepLinkController::kSchemeKey);
    EnvironmentController::instance().addEnvironmentValueForKey(std::string("10"), "max level number in release");
    EXPECT_TRUE(state.boot());
    levels = GameObject::create("LevelController")->addComponent<LevelController>();
    levels->bootstrap();
    std::string lines = "_dw\tall\t1\t10\ta\tb\tc\n";
    for (int n = 1; n <= 10; ++n) {
      lines += "_dlv3\t" + std::to_string(n) +
               "\tmain\tclearall\t100\t200\t30\t300\t0\t0\t0\t0\t3\t3\t1\t5\t0\tdefault\tw1_basic\n";
    }
    CommandDispatch::dispatcher().splitAndExecute(lines);
    levels->bootstrapDidComplete();
    backend = GameObject::create("GameSparksController")->addComponent<GameSparksController>();
    redeem = GameObject::create("CodeRedeemController")->addComponent<CodeRedeemController>();
    deepLinks = GameObject::create("DeepLinkController")->addComponent<DeepLinkController>();
    deepLinks->bootstrap(BootCompletion("DeepLinkController", [] {}));
  }
  // The command registry, the backend controller's class state and the environment values outlive
  // this object, so they are cleared here. The URL and key set by the fixtures are among them; a
  // value left over would reach the next test.
  ~RedeemScene() {
    CommandDispatch::dispatcher().clearCommandRegistry();
    GameSparksController::resetClassState();
    for (const char* key : {"GameSparksUrl", "GameSparksApiKey", "enable GameSparks", DeepLinkController::kSchemeKey,
                            "max level number in release"}) {
      EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, key);
    }
  }

  // The limit counts frames, not time: finishAll() waits for the exchanges first, so a slow answer
  // does not use up the 900 frames. The condition is checked before each step and once more at the
  // end, so a result from the last frame still counts.
  bool settle(const std::function<bool()>& condition, int frames = 900) {
    for (int i = 0; i < frames && !condition(); ++i) {
      HttpClient::shared().finishAll();
      state.game.step();
    }
    return condition();
  }
  // Redeems directly and steps until the status arrives.
  std::optional<SupportCodeStatus> redeemNow(const std::string& code) {
    std::optional<SupportCodeStatus> status;
    redeem->redeemCustomerSupportCode(code, [&status](SupportCodeStatus given) { status = given; });
    // If no status arrives within the limit, the empty optional is returned and compares unequal
    // to any status a test expects.
    settle([&] { return status.has_value(); });
    return status;
  }

  BootedStateStore state;
  LevelController* levels = nullptr;
  GameSparksController* backend = nullptr;
  CodeRedeemController* redeem = nullptr;
  DeepLinkController* deepLinks = nullptr;
  RecordingReveal reveal;
  // Declared after `reveal` because members are destroyed in reverse order: the handle goes before
  // the object it was installed for.
  SlotHandle revealSlot = RedeemReveal::install(reveal);
};

class CodeRedeemTest : public BackendStoresFixture {
 protected:
  void SetUp() override {
    BackendStoresFixture::SetUp();
    // A skip in the base SetUp() returns only from that function, so it must be checked here
    // before the backend is used.
    if (IsSkipped()) return;
    EnvironmentController& configuration = EnvironmentController::instance();
    configuration.addEnvironmentValueForKey(backend->url(), "GameSparksUrl");
    configuration.addEnvironmentValueForKey(std::string("test-key"), "GameSparksApiKey");
    configuration.addEnvironmentValueForKey(std::string("true"), "enable GameSparks");
    scene = std::make_unique<RedeemScene>();
    bool loggedIn = false;
    GameSparksController::ConnectToGameSparksWithDevice(false, [&loggedIn](bool ok) { loggedIn = ok; });
    // Redeeming needs a logged-in session, so the test body does not start until the login has
    // succeeded.
    ASSERT_TRUE(scene->settle([&] { return loggedIn; }));
  }
  // The scene goes before the fixture's backend, so its controllers do not outlast the server they
  // talk to.
  void TearDown() override { scene.reset(); }

  // Puts the code straight into the backend's store without an HTTP request, so the test's own
  // traffic is just the client's.
  void issue(const std::string& code, const json& grants) {
    BackendRequests requests(backend->store(), [] { return std::int64_t{0}; });
    ASSERT_TRUE(requests.issueSupportCode(code, grants));
  }

  std::unique_ptr<RedeemScene> scene;
};

TEST_P(CodeRedeemTest, ALinkRedeemsACodeOnceAndItsGrantsComeThroughTheReveal) {
  issue("GIFT-2024-ab", json::array({{{"currency", 50}, {"items", {{{"itemID", "bomb"}, {"itemType", "powerup"},
                                                                     {"itemArgs", "2"}}}}},
                                     {{"currency", 25}, {"levels", 6}}}));
  Preferences::device().setString(DeepLinkController::kUrlKey, "carom://support?code=GIFT-2024-ab");
  // The link waits while the player is still on the first levels.
  NotificationServer::instance().postNotification("MapPanelDidShowNotification");
  EXPECT_TRUE(Preferences::device().hasKey(DeepLinkController::kUrlKey));
  // With three levels unlocked the same notification that was ignored above makes the controller
  // act on the link.
  CodeRedeemController::unlockLevels(3);
  ASSERT_EQ(scene->levels->highestLevelUnlocked(), 3);

  // Empties the log so that the later check for the code covers the redemption itself.
  scene->state.game.log().clear();
  NotificationServer::instance().postNotification("MapPanelDidShowNotification");
  EXPECT_FALSE(Preferences::device().hasKey(DeepLinkController::kUrlKey)) << "the link is consumed";
  ASSERT_TRUE(scene->settle([&] { return !scene->reveal.revealed.empty(); }));
  // Both entries end in a single reveal: 50 and 25 coins are added to 75, and the bombs keep their
  // count of 2. The level grant is not listed as a reward and shows up in the highest unlocked
  // level instead.
  EXPECT_EQ(scene->reveal.revealed, (std::vector<std::vector<std::string>>{{"coins:75", "bomb:2"}}));
  EXPECT_EQ(scene->levels->highestLevelUnlocked(), 6);
  EXPECT_EQ(GameStateList(CodeRedeemController::kStateKey).items(), (std::vector<std::string>{"1", "GIFT-2024-ab"}));
  EXPECT_FALSE(scene->state.game.log().contains("GIFT-2024-ab")) << "the code is a one-time credential";

  // On this device the code is refused without asking; on another install the backend says claimed.
  EXPECT_EQ(scene->redeemNow("GIFT-2024-ab"), SupportCodeStatus::alreadyClaimed);
  // Stands in for another install: the used list is emptied in the saved state, and clearing
  // didBoot makes the controller read that list again. The code then passes the local check, and
  // the refusal has to come from the backend.
  scene->redeem->didBoot = false;
  GameStateList used(CodeRedeemController::kStateKey);
  used.reset();
  used.save(false);
  EXPECT_EQ(scene->redeemNow("GIFT-2024-ab"), SupportCodeStatus::alreadyClaimed);
  EXPECT_EQ(scene->reveal.revealed.size(), 1u) << "nothing is granted twice";
  EXPECT_EQ(scene->redeemNow("NEVER-ISSUED"), SupportCodeStatus::noCode);
}

TEST_P(CodeRedeemTest, ATransportFailureReportsTheFailureAndGrantsNothing) {
  issue("LATE-1", json::array({{{"currency", 10}}}));
  // Stopped after the code was stored, so the code itself is valid and the failure can come only
  // from the connection.
  backend->stop();
  EXPECT_EQ(scene->redeemNow("LATE-1"), SupportCodeStatus::failed);
  EXPECT_EQ(DeepLinkController::messageKeyFor(SupportCodeStatus::failed), "support_fail_generic");
  EXPECT_TRUE(scene->reveal.revealed.empty());
  EXPECT_FALSE(scene->redeem->hasAlreadyRedeemed("LATE-1")) << "the player can try again";
}

// TEST_P bodies run only when a suite is instantiated with parameters, which this line does.
CAROM_OVER_BOTH_STORES(CodeRedeemTest);

// Answers the backend never gives, from a scripted server; the client holds a token as if logged in.
class CodeRedeemAnswersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.Get("/health", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("{}", "application/json");
    });
    // Runs on the server's thread and uses the fixture's answers, counter and bodies, so the test
    // may touch those only while no request is in flight.
    server.Post(CodeRedeemController::kRedeemPath, [this](const httplib::Request& request, httplib::Response& response) {
      const std::size_t index = requests++;
      bodies.push_back(request.body);
      // Past the end of the script the last answer repeats, so one entry can serve a request and
      // its retry. The list must not be empty, or size() - 1 would wrap around.
      const auto& [status, body] = answers[std::min(index, answers.size() - 1)];
      response.status = status;
      response.set_content(body, "application/json");
    });
    // Binding comes before the thread starts, so the port chosen by the system is known when the
    // client's address is put together.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    EnvironmentController::instance().addEnvironmentValueForKey("http://127.0.0.1:" + std::to_string(port),
                                                                "GameSparksUrl");
    scene = std::make_unique<RedeemScene>();
    // A component made by hand with a token takes the place of a login, which the scripted server
    // has no route for.
    auto* sdk = GameObject::create(BackendSdk::kObjectName)->addComponent<BackendSdk>();
    sdk->setSessionToken("session-token");
    scene->backend->backendSdkComponent = Ref<BackendSdk>(sdk);
  }
  void TearDown() override {
    scene.reset();
    // stop() makes the listening call return, without which join() would wait for ever. The join
    // itself is required, as destroying a thread that is still joinable ends the process.
    server.stop();
    thread.join();
  }

  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::vector<std::pair<int, std::string>> answers;
  std::size_t requests = 0;
  std::vector<std::string> bodies;
  std::unique_ptr<RedeemScene> scene;
};

TEST_F(CodeRedeemAnswersTest, EveryKindOfAnswerEndsInItsStatus) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, std::string>> answers;
    SupportCodeStatus status;
    // Tells a retry from a single attempt: an answer with "errorMessage" is asked for twice, the
    // other kinds once. Status 500 fails even though its body says success, so the HTTP status
    // outweighs the text.
    std::size_t requests;
  };
  const std::vector<Case> cases = {
      {"a service error is tried once more", {{200, R"({"errorMessage":"busy"})"}, {200, R"({"message":"Not Found"})"}},
       SupportCodeStatus::noCode, 2},
      {"a second service error fails", {{200, R"({"errorMessage":"busy"})"}}, SupportCodeStatus::failed, 2},
      {"an unknown message fails", {{200, R"({"message":"maybe"})"}}, SupportCodeStatus::failed, 1},
      {"success without data fails", {{200, R"({"message":"SUCCESS"})"}}, SupportCodeStatus::failed, 1},
      {"an HTTP error fails", {{500, R"({"message":"success","data":[]})"}}, SupportCodeStatus::failed, 1},
      {"a body that is not JSON fails", {{200, "<html>oops</html>"}}, SupportCodeStatus::failed, 1},
      {"success grants", {{200, R"({"message":"success","data":[{"currency":"5"}]})"}}, SupportCodeStatus::success, 1},
  };
  int serial = 0;
  for (const Case& c : cases) {
    answers = c.answers;
    requests = 0;
    // A new code for each case, since a code redeemed earlier would be refused on the device
    // without a request.
    EXPECT_EQ(scene->redeemNow("CODE-" + std::to_string(++serial)), c.status) << c.name;
    EXPECT_EQ(requests, c.requests) << c.name;
  }
  // Just the last of the seven cases grants anything, so a failed case that revealed rewards would
  // show up here as an extra batch.
  EXPECT_EQ(scene->reveal.revealed, (std::vector<std::vector<std::string>>{{"coins:5"}}));
  ASSERT_FALSE(bodies.empty());
  httplib::Params fields;
  // The request body is form-encoded, so it is parsed like a query string. The last one belongs to
  // the seventh case, hence CODE-7.
  httplib::detail::parse_query_text(bodies.back(), fields);
  EXPECT_EQ(fields.find("supportid")->second, "CODE-7");
  EXPECT_EQ(fields.find("gameid")->second, "Wumble");
  EXPECT_FALSE(fields.find("gamestate")->second.empty());
}

}  // namespace
}  // namespace carom
