/*
 * Sends support data through the real upload path and checks which document arrives and which
 * answers count as success. The helper upload() turns the two callbacks of sendSupportData into
 * one Outcome by finishing HTTP requests and stepping the game in turn, so the tests read as
 * straight code. The submit address is a process-wide configuration value: a test sets it before
 * uploading and it is removed again at the end. One test reads the document back from the
 * backend's store, one looks at the payload text without any network, and one answers from a small
 * local HTTP server.
 */
#include "services/support/SupportData.h"

#include <httplib.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/config/EnvironmentController.h"
#include "platform/net/HttpClient.h"
#include "tests/foundation/support/BootedStateStore.h"
#include "tests/services/backend/BackendStoresFixture.h"

namespace carom {
namespace {

using nlohmann::json;

struct Outcome {
  std::optional<std::string> uuid;
  bool failed = false;
  bool done() const { return uuid.has_value() || failed; }
};

Outcome upload(BootedStateStore& game, const std::string& purchases, std::vector<SaveFileDump> files) {
  Outcome outcome;
  SupportData::sendSupportData(
      purchases, std::move(files), [&outcome](const std::string& uuid) { outcome.uuid = uuid; },
      [&outcome] { outcome.failed = true; });
  // Gives up after 600 rounds with neither field set, so a lost callback fails tests that expect a
  // uuid and tests that expect a failure alike.
  for (int i = 0; i < 600 && !outcome.done(); ++i) {
    HttpClient::shared().finishAll();
    game.game.step();
  }
  return outcome;
}

void setSubmitUrl(const std::optional<std::string>& url) {
  EnvironmentController::instance().addEnvironmentValueForKey(url, SupportData::kUrlKey);
}

class SupportDataTest : public BackendStoresFixture {
 protected:
  // Runs even when a failed ASSERT has left the test body early, so the address does not reach the
  // next test.
  void TearDown() override { setSubmitUrl(std::nullopt); }
  BootedStateStore game;
};

TEST_P(SupportDataTest, TheUploadReachesTheBackendInItsFieldOrderAndHandsBackItsOwnUuid) {
  setSubmitUrl(backend->url() + "/support/submit");
  const std::vector<SaveFileDump> files{{"core.dmp.2.0", 12, "2026-12-28 06:00:00 AM", "cdredm,1,A", ""},
                                        {"core.dmp.2.1", 0, "", "", "Permission denied"}};
  const Outcome outcome = upload(game, "", files);
  ASSERT_TRUE(outcome.uuid) << "an empty purchase history still makes a valid document";
  EXPECT_EQ(outcome.uuid->size(), 36u);
  // Looking the document up by the uuid handed to the callback shows that both sides use the same
  // id.
  const std::optional<std::string> stored = backend->store().supportUpload(*outcome.uuid);
  ASSERT_TRUE(stored);
  const json document = json::parse(*stored);
  EXPECT_EQ(document["uuid"], *outcome.uuid);
  EXPECT_EQ(document["gameid"], "wumble");
  EXPECT_EQ(document["data"]["purchases"], json::object());
  const auto& state = document["data"]["state"];
  // Must be an ASSERT: indexing a const json array past its end is undefined.
  ASSERT_EQ(state.size(), 2u);
  EXPECT_EQ(state[0]["FileSize"], 12);
  EXPECT_EQ(state[0]["Data"], "Y2RyZWRtLDEsQQ==");
  EXPECT_EQ(state[1]["ReadError"], "UGVybWlzc2lvbiBkZW5pZWQ=") << "a read error still uploads";
  EXPECT_NE(SupportData::newUuid(), *outcome.uuid);
}

CAROM_OVER_BOTH_STORES(SupportDataTest);

TEST(SupportDataPayload, TheDocumentKeepsItsFieldOrderAndThePurchaseHistoryAsItIs) {
  const std::string text = SupportData::payload("u", R"({"DurableItems":["x"],"ConsumableItems":{"c":2}})",
                                                {{"f", 3, "d", "ZGF0YQ==", ""}});
  // A default nlohmann object sorts its keys and would put ConsumableItems first, so this match
  // shows the history was not reordered.
  const std::size_t purchases = text.find(R"("purchases":{"DurableItems":["x"],"ConsumableItems":{"c":2}})");
  EXPECT_NE(purchases, std::string::npos) << text;
  const std::vector<std::size_t> order{text.find(R"("uuid")"),           text.find(R"("gameid")"),
                                       text.find(R"("systemDeviceId")"), text.find(R"("data")"),
                                       purchases,                        text.find(R"("state")"),
                                       text.find(R"("Filename")"),       text.find(R"("ReadError")")};
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << text;
  EXPECT_NE(SupportData::payload("u", "{broken", {}).find(R"("purchases":{})"), std::string::npos);
}

TEST(SupportDataAnswers, OnlyAnAnswerCodeOf200CountsAndUnsafeAddressesAreRefused) {
  BootedStateStore game;
  httplib::Server server;
  std::string answer;
  server.Post("/submit", [&answer](const httplib::Request&, httplib::Response& response) {
    response.set_content(answer, "application/json");
  });
  // Binding before the thread starts makes the port known here for the address.
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&server] { server.listen_after_bind(); });
  setSubmitUrl("http://127.0.0.1:" + std::to_string(port) + "/submit");
  const std::vector<SaveFileDump> files{{"core.dmp.2.0", 1, "", "x", ""}};
  // The HTTP status is 200 each time, so the body alone decides.
  for (const char* refused : {R"({"Code":500,"requestId":"r"})", "not json", ""}) {
    answer = refused;
    EXPECT_TRUE(upload(game, R"({"DurableItems":[]})", files).failed) << refused;
  }
  answer = R"({"Code":200,"requestId":"server-side-id"})";
  const Outcome accepted = upload(game, R"({"DurableItems":[]})", files);
  ASSERT_TRUE(accepted.uuid);
  EXPECT_NE(*accepted.uuid, "server-side-id") << "the id is the document's own";
  server.stop();
  thread.join();

  for (const char* address : {"http://support.example/submit", "file:///tmp/submit", ""}) {
    setSubmitUrl(std::string(address));
    EXPECT_TRUE(upload(game, "", files).failed) << address;
  }
  // A plain TEST has no fixture to remove the address.
  setSubmitUrl(std::nullopt);
}

}  // namespace
}  // namespace carom
