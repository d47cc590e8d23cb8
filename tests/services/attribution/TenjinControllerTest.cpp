/*
 * Tests TenjinController against a local service that records the calls it gets. A table covers
 * the rule for when attribution is allowed; the fixture tests set environment values, call boot()
 * and then look at the recorded calls and the log. Settings, controller state and recorded calls
 * are shared across the process, so the fixture resets them around each test. A boot records calls
 * itself, so tests that index into later reports reset the service after it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "platform/core/GameObject.h"
#include "platform/files/Files.h"
#include "platform/services/LocalAttributionService.h"
#include "platform/services/LocalEngineAnalyticsService.h"
#include "services/attribution/TenjinController.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

using Call = LocalAttributionService::Call;

// TearDown clears these keys. A test that sets a further key must add it here, or its value leaks
// into the tests that run after it.
constexpr const char* kKeys[] = {TenjinController::kApiKey,         TenjinController::kEnableKey,
                                 TenjinController::kTrackIAPsKey,   TenjinController::kValidateIAPsKey,
                                 TenjinController::kOptInParamsKey, "marketplaceForLinking"};

class TenjinControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Several tests look for log lines, so logging is opened fully here and closed again in
    // TearDown.
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    TenjinController::resetForNewRun();
    service().reset();
    set("marketplaceForLinking", "google");
    set(TenjinController::kApiKey, "key-123");
    set(TenjinController::kEnableKey, "true");
  }
  void TearDown() override {
    for (const char* key : kKeys) EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, key);
    TenjinController::resetForNewRun();
    service().reset();
    KDebug::SetLogLevel(KDebug::LogLevel::None);
  }

  static LocalAttributionService& service() { return LocalAttributionService::shared(); }
  static void set(const char* key, const char* value) {
    EnvironmentController::instance().addEnvironmentValueForKey(value, key);
  }
  // Returns whether the completion ran before bootstrapDidComplete came back. A completion that
  // came later would count as false, so ASSERT_TRUE(boot()) also states that the boot finishes at
  // once.
  bool boot() {
    auto* controller = GameObject::create("TenjinController")->addComponent<TenjinController>();
    bool completed = false;
    controller->bootstrapDidComplete(BootCompletion("TenjinController", [&completed] { completed = true; }));
    return completed;
  }
  std::vector<std::string> kinds() const {
    std::vector<std::string> out;
    for (const Call& call : service().calls()) out.push_back(call.kind);
    return out;
  }
  // Everything but the receipt is fixed, because the purchase tests differ in the receipt alone.
  static AnalyticsPurchase purchase(std::string receipt) {
    return {.productID = "coins_1",
            .transactionID = "t-1",
            .localizedPrice = 1.99,
            .isoCurrencyCode = "EUR",
            .receipt = std::move(receipt)};
  }

  // As a member it exists before SetUp and outlasts TearDown, so its log covers the whole test.
  TestGame game;
};

// Needs no fixture: the rule is a static function that gets all its inputs as arguments. Android
// with an Unknown store is allowed, so on phones the stores are ruled out by name and not let in
// by name. Steam and tvOS stay off even with the release switch on.
TEST(TenjinEnableRule, OnlyPhonePlayersOutsideAmazonAndHuaweiWithTheReleaseSwitch) {
  struct Case {
    RuntimePlatform platform;
    EnvironmentMarketplace store;
    bool releaseSwitch;
    bool enabled;
  };
  const Case cases[] = {
      {RuntimePlatform::Android, EnvironmentMarketplace::GooglePlay, true, true},
      {RuntimePlatform::IPhonePlayer, EnvironmentMarketplace::iOS, true, true},
      {RuntimePlatform::Android, EnvironmentMarketplace::Unknown, true, true},
      {RuntimePlatform::Android, EnvironmentMarketplace::Amazon, true, false},
      {RuntimePlatform::Android, EnvironmentMarketplace::Huawei, true, false},
      {RuntimePlatform::Android, EnvironmentMarketplace::GooglePlay, false, false},
      {RuntimePlatform::Steam, EnvironmentMarketplace::Steam, true, false},
      {RuntimePlatform::tvOS, EnvironmentMarketplace::tvOS, true, false},
  };
  for (const Case& c : cases) {
    // The enums are printed as numbers, which is enough to find the failing row.
    EXPECT_EQ(TenjinController::attributionAllowed(c.platform, c.store, c.releaseSwitch), c.enabled)
        << static_cast<int>(c.platform) << " " << static_cast<int>(c.store) << " " << c.releaseSwitch;
  }
}

TEST_F(TenjinControllerTest, BootPassesTheOptInParametersThenConnects) {
  set(TenjinController::kOptInParamsKey, "ip_address|advertising_id");
  ASSERT_TRUE(boot());
  EXPECT_TRUE(TenjinController::isTenjinEnabled());
  // The order matters: the opt-in parameters have to be handed over before the connection is made.
  EXPECT_EQ(kinds(), (std::vector<std::string>{"optIn", "connect"}));
  // The setting is one string split at the bar, so "ip_address|advertising_id" becomes two texts.
  EXPECT_EQ(service().calls()[0].texts, (std::vector<std::string>{"ip_address", "advertising_id"}));
  EXPECT_TRUE(game.log().contains("[TenjinController] Is Tenjin enabled: True"));
  EXPECT_TRUE(game.log().contains("[TenjinController] found opt-in parameter: [advertising_id]"));
  EXPECT_FALSE(game.log().contains("key-123")) << "the API key stays out of the log";

  // The stand-in writes each call beside the analytics events, without the key.
  const std::string file = Files::readText(LocalEngineAnalyticsService::eventsFile()).value_or("");
  // The events file holds one JSON object per line, so the first line is the opt-in call. The last
  // check searches the whole file, which takes in the connect line, where a key would be most
  // likely to appear.
  std::istringstream lines(file);
  std::string first;
  std::getline(lines, first);
  const auto line = nlohmann::json::parse(first, nullptr, false);
  EXPECT_EQ(line.value("type", ""), "attribution");
  EXPECT_EQ(line.value("call", ""), "optIn");
  EXPECT_EQ(file.find("key-123"), std::string::npos);
}

// A missing setting does not skip the opt-in call; it is made with an empty list, and connect
// follows as usual.
TEST_F(TenjinControllerTest, WithoutOptInParametersTheBootStillConnectsAndCompletes) {
  ASSERT_TRUE(boot());
  EXPECT_EQ(kinds(), (std::vector<std::string>{"optIn", "connect"}));
  EXPECT_TRUE(service().calls()[0].texts.empty());
}

// isTenjinEnabled() answers for platform, store and switch, not for the key. With the key "na" it
// stays true, yet no call is recorded, not even the opt-in and connect of the boot.
TEST_F(TenjinControllerTest, AKeyOfNaInAnyCaseDisablesTheClientThoughAttributionIsOn) {
  set(TenjinController::kApiKey, "na");
  set(TenjinController::kTrackIAPsKey, "true");
  ASSERT_TRUE(boot());
  EXPECT_TRUE(TenjinController::isTenjinEnabled());
  TenjinController::trackCustomEvent("EVENT_LEVEL_START", "1");
  TenjinController::trackSuccessIAP(purchase(""));
  EXPECT_TRUE(service().calls().empty());
}

TEST_F(TenjinControllerTest, TheOffSwitchAndReportsBeforeTheBootSendNothing) {
  // Made before any boot, so there is no client yet. The service is not reset later in this test,
  // so the final check for no calls covers this one too.
  TenjinController::trackCustomEvent("EVENT_TUTORIAL_STEP", "0");
  set(TenjinController::kEnableKey, "false");
  set(TenjinController::kTrackIAPsKey, "true");
  ASSERT_TRUE(boot());
  EXPECT_TRUE(game.log().contains("[TenjinController] Is Tenjin enabled: False"));
  TenjinController::trackCustomEvent("EVENT_LEVEL_START", "1");
  TenjinController::trackSuccessIAP(purchase(""));
  // The tracking setting is "true" here, but it counts for nothing while attribution is off.
  EXPECT_FALSE(TenjinController::trackIAPs());
  EXPECT_TRUE(service().calls().empty());
}

TEST_F(TenjinControllerTest, CustomEventsCarryTheirValueOnlyWhenItIsNotEmpty) {
  ASSERT_TRUE(boot());
  // Drops the opt-in and connect of the boot, so that index 0 is the first report.
  service().reset();
  TenjinController::trackCustomEvent("EVENT_LEVEL_CONCLUDE", "12");
  TenjinController::trackCustomEvent("EVENT_SOMETHING", "");
  ASSERT_EQ(service().calls().size(), 2u);
  EXPECT_EQ(service().calls()[0].texts, (std::vector<std::string>{"EVENT_LEVEL_CONCLUDE", "12"}));
  EXPECT_EQ(service().calls()[1].texts, (std::vector<std::string>{"EVENT_SOMETHING"}));
}

// With validation off the receipt is not examined, and the purchase is reported without one. With
// validation on, a receipt that is not a JSON object stops the report, while an object lacking a
// usable payload is still reported with the parts left out. In the row where json is the number 7,
// that part is dropped and the signature, being text, is kept.
TEST_F(TenjinControllerTest, PurchaseReportsFollowTheTrackingAndValidationSwitches) {
  struct Case {
    const char* validate;
    std::string receipt;
    bool reported;
    bool hasReceipt;
    bool hasSignature;
  };
  // A complete receipt: Payload is a string of JSON whose json field is again a string of JSON, so
  // the inner quotes are escaped twice.
  const std::string googlePlay =
      R"({"Store":"GooglePlay","Payload":"{\"json\":\"{\\\"orderId\\\":\\\"1\\\"}\",\"signature\":\"c2ln\"}"})";
  const Case cases[] = {
      {"false", "not json", true, false, false},
      {"true", "not json", false, false, false},
      {"true", "[1,2]", false, false, false},
      {"true", R"({"Store":"AppleAppStore"})", true, false, false},
      {"true", R"({"Payload":""})", true, false, false},
      {"true", R"({"Payload":"{\"json\":7,\"signature\":\"s\"}"})", true, false, true},
      {"true", googlePlay, true, true, true},
  };
  set(TenjinController::kTrackIAPsKey, "true");
  for (const Case& c : cases) {
    // Each case boots a new controller, so the state of the last one must go first for the new
    // validation setting to take effect.
    TenjinController::resetForNewRun();
    set(TenjinController::kValidateIAPsKey, c.validate);
    ASSERT_TRUE(boot());
    service().reset();
    TenjinController::trackSuccessIAP(purchase(c.receipt));
    // Adds the receipt to any failure below, since the loop would not show which case it was.
    SCOPED_TRACE(c.receipt);
    ASSERT_EQ(service().calls().size(), c.reported ? 1u : 0u);
    // A refused purchase left no call, so there is nothing at index 0 to look at.
    if (!c.reported) continue;
    const Call& report = service().calls()[0];
    EXPECT_EQ(report.kind, "transaction");
    EXPECT_EQ(report.texts, (std::vector<std::string>{"coins_1", "EUR"}));
    EXPECT_EQ(report.quantity, 1);
    EXPECT_DOUBLE_EQ(report.unitPrice, 1.99);
    // The purchase does carry the id "t-1", but the report leaves it out whatever the validation
    // setting.
    EXPECT_FALSE(report.transactionId.has_value());
    EXPECT_EQ(report.hasReceipt, c.hasReceipt);
    EXPECT_EQ(report.hasSignature, c.hasSignature);
  }
}

}  // namespace
}  // namespace carom
