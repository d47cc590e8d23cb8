/*
 * Tests analytics from the providers down to the event file. The local service is checked through
 * the file it writes: one JSON object to a line, recovery after a broken line, and rotation by
 * size. The two providers are checked against a RefusingService placed in the service slot, which
 * records what reaches it and can refuse custom events. The local service is shared by the
 * process, so its fixture resets it after each test.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/slots/ServiceSlot.h"
#include "platform/files/Files.h"
#include "platform/services/LocalEngineAnalyticsService.h"
#include "services/analytics/AnalyticsErrorQueue.h"
#include "services/analytics/EngineAnalyticsProvider.h"
#include "services/analytics/StandardEventsProvider.h"
#include "tests/foundation/support/BootedStateStore.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

using Json = nlohmann::ordered_json;

// A file that cannot be read gives an empty list. A line that is not valid JSON makes parse throw,
// so use this only where whole lines are expected.
std::vector<Json> linesOf(const std::filesystem::path& file) {
  std::vector<Json> lines;
  std::istringstream text(Files::readText(file).value_or(""));
  for (std::string line; std::getline(text, line);) lines.push_back(Json::parse(line));
  return lines;
}

class LocalEngineAnalyticsTest : public ::testing::Test {
 protected:
  // The reset runs in the destructor body, before the members are destroyed, so the TestGame is
  // still alive at that point.
  ~LocalEngineAnalyticsTest() override { LocalEngineAnalyticsService::shared().reset(); }

  TestGame game;
  LocalEngineAnalyticsService& service = LocalEngineAnalyticsService::shared();
};

TEST_F(LocalEngineAnalyticsTest, EachEventIsOneJsonLineWithItsTypedParameters) {
  AnalyticsRecord record;
  // The newline and quotes must be escaped or the event would spread over two lines. The byte 0xff
  // is not valid UTF-8 and is written as the replacement character instead of failing the event.
  record.setText("level_id", std::string("1\n\"2\"") + char(0xff));
  record.setFloat("pct_objective", 0.78f);
  record.setBool("aim_style", true);
  record.set("heart_bal", std::monostate{});
  service.setUserId("player-1");
  ASSERT_EQ(service.customEvent("EVENT_LEVEL_START", record.toJson()), AnalyticsResult::Ok);
  ASSERT_EQ(service.transaction("gems", 4.99, "USD", "secret receipt", "secret signature"), AnalyticsResult::Ok);

  const std::vector<Json> lines = linesOf(LocalEngineAnalyticsService::eventsFile());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "EVENT_LEVEL_START");
  EXPECT_EQ(lines[0]["user_id"], "player-1");
  // Comparing the dumped text also checks the order of the parameters and that the float is
  // written as 0.78, without the extra digits of a widened float.
  EXPECT_EQ(lines[0]["parameters"].dump(), R"({"level_id":"1\n\"2\"�","pct_objective":0.78,"aim_style":true,"heart_bal":null})");
  EXPECT_EQ(lines[1]["type"], "transaction");
  EXPECT_EQ(lines[1]["product_id"], "gems");
  const std::string written = Files::readText(LocalEngineAnalyticsService::eventsFile()).value_or("");
  EXPECT_EQ(written.find("secret"), std::string::npos) << "receipts never reach the file";
}

// The prepared file ends in the middle of an object with no newline. The service has to begin a
// new line before appending, otherwise E1 would join the fragment and neither could be parsed.
TEST_F(LocalEngineAnalyticsTest, APartialLastLineFromAKilledRunIsNotGluedToTheNextEvent) {
  const std::filesystem::path file = LocalEngineAnalyticsService::eventsFile();
  ASSERT_TRUE(Files::createFolder(file.parent_path()));
  ASSERT_TRUE(Files::writeText(file, R"({"type":"event","name":"E0"})" "\n" R"({"type":"event","na)"));
  ASSERT_EQ(service.customEvent("E1", Json::object()), AnalyticsResult::Ok);
  // Read as raw text because linesOf would throw on the fragment.
  std::istringstream text(Files::readText(file).value_or(""));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], R"({"type":"event","na)");
  EXPECT_EQ(Json::parse(lines[2])["name"], "E1");
}

TEST_F(LocalEngineAnalyticsTest, AFullFileIsRotatedBeforeTheLineThatWouldOverfillIt) {
  // Each line takes 110 bytes: two fit in a file.
  service.setSizeLimit(250);
  const Json parameters = {{"n", std::string(60, 'a')}};
  // E0 and E1 take 220 bytes, and E2 would make 330, so the file is rotated first. E2 and E3 fill
  // the next file, and E4 rotates again, replacing the file that held E0 and E1. That leaves E2
  // and E3 rotated and E4 current.
  for (int i = 0; i < 5; ++i) ASSERT_EQ(service.customEvent("E" + std::to_string(i), parameters), AnalyticsResult::Ok);
  const auto current = linesOf(LocalEngineAnalyticsService::eventsFile());
  const auto rotated = linesOf(LocalEngineAnalyticsService::rotatedEventsFile());
  EXPECT_LE(Files::size(LocalEngineAnalyticsService::eventsFile()), 250);
  ASSERT_EQ(rotated.size() + current.size(), 3u) << "the older rotation is replaced";
  EXPECT_EQ(current.back()["name"], "E4");
  // With two rotated lines and one current, 5 - 2 - 1 gives E2 as the oldest event kept.
  EXPECT_EQ(rotated.front()["name"], "E" + std::to_string(5 - rotated.size() - current.size()));
  EXPECT_EQ(Files::listFiles(game.dataFolder() / LocalEngineAnalyticsService::kFolderName).size(), 2u);
}

// The engine service's rules as the provider applies them.
class RefusingService : public EngineAnalyticsService {
 public:
  AnalyticsResult customEvent(std::string_view name, const nlohmann::ordered_json& parameters) override {
    // The name and parameters are recorded before the refusal is decided, so a refused event is
    // still visible to the test.
    names.emplace_back(name);
    last = parameters;
    return refuse ? AnalyticsResult::StorageFailed : AnalyticsResult::Ok;
  }
  AnalyticsResult standardEvent(std::string_view name, const nlohmann::ordered_json& parameters) override {
    standard.push_back(std::string(name) + " " + parameters.dump());
    return AnalyticsResult::Ok;
  }
  AnalyticsResult transaction(std::string_view, double, std::string_view, const std::optional<std::string>&,
                              const std::optional<std::string>&) override {
    return AnalyticsResult::Ok;
  }
  void setUserId(std::string_view) override {}
  void flush() override {}

  std::vector<std::string> names;
  std::vector<std::string> standard;
  nlohmann::ordered_json last;
  bool refuse = false;
};

TEST_F(LocalEngineAnalyticsTest, TheProviderDropsReservedNamesStripsPurchaseKeysAndQueuesRefusals) {
  RefusingService fake;
  SlotHandle fakeSlot = ServiceSlot<EngineAnalyticsService>::install(fake);
  EngineAnalyticsProvider provider;
  AnalyticsRecord record;
  // The prefix is reserved both for event names and for parameter keys. The second call has an
  // ordinary name, but its one reserved key drops the whole event.
  provider.logEvent("engine.session", record);
  record.setInt("engine.key", 1);
  provider.logEvent("EVENT_OK", record);
  EXPECT_TRUE(fake.names.empty());

  record.clear();
  record.setText("transaction_id", "T-1");
  record.setText("iap_id_string", "gems");
  provider.logEvent("EVENT_IAP_PURCHASED", record);
  // The transaction id is removed while the product id stays. The provider edits the caller's
  // record in place, so the removal carries on to whoever reads it next.
  EXPECT_EQ(fake.last.dump(), R"({"iap_id_string":"gems"})");
  EXPECT_FALSE(record.contains("transaction_id")) << "the providers after this one see the record without it";
  EXPECT_EQ(EngineAnalyticsProvider::lastResult, 0);

  fake.refuse = true;
  provider.logEvent("EVENT_LEVEL_START", record);
  // The provider puts the refusal in the error queue itself, using the name of the result as the
  // error text.
  EXPECT_EQ(AnalyticsErrorQueue::stored(), "EVENT_LEVEL_START|StorageFailed");
  EXPECT_NE(EngineAnalyticsProvider::lastResult, 0);
  fakeSlot.reset();
}

// A level start and a skipped advert are turned into standard events, while an advert failure for
// another reason passes through as a custom event. The skip does not appear among the custom
// names, so an event takes one route or the other.
TEST(StandardEventsProviderTest, GameEventsBecomeStandardEventsAndTheRestGoToTheEngineProvider) {
  BootedStateStore state;
  ASSERT_TRUE(state.boot());
  RefusingService fake;
  SlotHandle fakeSlot = ServiceSlot<EngineAnalyticsService>::install(fake);
  StandardEventsProvider provider;
  provider.bootstrap();
  AnalyticsRecord record;
  record.setText("level_id", "3");
  provider.logEvent("EVENT_LEVEL_START", record);
  record.clear();
  record.setText("reason", "NoData");
  provider.logEvent("EVENT_AD_FAILED", record);
  // The record is not cleared here, so setting the reason again replaces "NoData", and that change
  // alone turns the same event name into an ad_skip.
  record.setText("reason", "skip");
  record.setText("placementName", "refill");
  provider.logEvent("EVENT_AD_FAILED", record);
  // The fake is taken out of the slot before the checks, but it stays alive, so what it recorded
  // can still be read.
  fakeSlot.reset();

  EXPECT_EQ(fake.standard, (std::vector<std::string>{
                               R"(post_install_action {"group":"A"})",
                               R"(level_start {"level_index":0,"level_name":"standard","group":"A"})",
                               R"(ad_skip {"rewarded":true,"network":"AdMob","placement":"refill","group":"A"})",
                           }))
      << "the post-install action once, first; a text level id reads as 0";
  EXPECT_EQ(fake.names, (std::vector<std::string>{"EVENT_AD_FAILED"})) << "a failure other than a skip";
}

}  // namespace
}  // namespace carom
