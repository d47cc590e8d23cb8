/*
 * Runs LocalRemoteConfigService against a JSON file in a temporary data folder and against local
 * web addresses. fetch() starts the work and poll() delivers the completion, whose origin tells
 * whether the values are Default, Cached or Remote. Accepted values are cached, and a new service
 * object reads them back, so two services in one test stand for two runs of the game. A source
 * that is refused or cannot be reached leaves the values already held as they were.
 */
#include "platform/services/LocalRemoteConfigService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <httplib.h>

#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

namespace fs = std::filesystem;

class LocalRemoteConfigServiceTest : public ::testing::Test {
 protected:
  // A fresh folder for each test, because values cached by one test would otherwise be picked up
  // by the next and turn an expected Default into Cached.
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("carom-rc-" + Files::scratchName());
    fs::create_directories(folder_);
    Files::setDataFolder(folder_);
  }
  void TearDown() override {
    Files::setDataFolder({});
    fs::remove_all(folder_);
  }

  // ASSERT_TRUE needs a function that returns void, and its failure leaves only this helper, not
  // the test that called it.
  void writeSource(const std::string& json) { ASSERT_TRUE(Files::writeText(folder_ / "remote_config.json", json)); }

  // Fetches and polls until the completion arrives (bounded).
  std::optional<RemoteConfigOrigin> fetchAndWait(LocalRemoteConfigService& service) {
    // Stays empty when time runs out, and an empty optional equals no origin, so the caller's
    // comparison fails.
    std::optional<RemoteConfigOrigin> origin;
    const auto id = service.addFetchCompleted([&](const RemoteConfigResponse& r) { origin = r.origin; });
    service.fetch({{"marketplace", "google"}});
    // Up to 500 tries 10 ms apart, about 5 seconds. Polling comes before sleeping, so an answer
    // that is already there costs no wait.
    for (int i = 0; i < 500 && !origin; ++i) {
      service.poll();
      if (!origin) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The handler refers to a local of this function. Tests fetch several times with one service,
    // so leaving it in place would let a later poll write to a dead variable.
    service.removeFetchCompleted(id);
    return origin;
  }

  fs::path folder_;
};

TEST_F(LocalRemoteConfigServiceTest, NothingFetchedGivesDefaults) {
  LocalRemoteConfigService service;
  EXPECT_EQ(fetchAndWait(service), RemoteConfigOrigin::Default);
  EXPECT_TRUE(service.keys().empty());
  EXPECT_EQ(service.lastAttributes().at("marketplace"), "google");
}

TEST_F(LocalRemoteConfigServiceTest, FileValuesArriveOnPollAndAreCachedForTheNextRun) {
  // Inside the raw string \t is JSON's own escape, so the value read back must hold real tab
  // characters.
  writeSource(R"({"rc_b": "setEnv\tb\t1", "rc_a": "line", "count": 3})");
  {
    LocalRemoteConfigService service;
    bool completed = false;
    service.addFetchCompleted([&](const RemoteConfigResponse&) { completed = true; });
    service.fetch({});
    EXPECT_FALSE(completed);
    service.poll();
    ASSERT_TRUE(completed);
    // Keys keep the order of the file: rc_b stands before rc_a, which sorting would reverse.
    EXPECT_EQ(service.keys(), (std::vector<std::string>{"rc_b", "rc_a", "count"}));
    EXPECT_EQ(service.stringValue("rc_b"), "setEnv\tb\t1");
    EXPECT_TRUE(service.hasKey("count"));
    // A number is known as a key but has no string value, so hasKey() alone does not promise one.
    EXPECT_FALSE(service.stringValue("count").has_value());
    EXPECT_FALSE(service.hasKey("missing"));
  }
  // With the source gone, only the cache can supply values. They are there before the first fetch,
  // and the fetch then reports Cached.
  fs::remove(folder_ / "remote_config.json");
  LocalRemoteConfigService nextRun;
  EXPECT_EQ(nextRun.stringValue("rc_a"), "line");
  EXPECT_EQ(fetchAndWait(nextRun), RemoteConfigOrigin::Cached);
  EXPECT_EQ(nextRun.stringValue("rc_a"), "line");
}

TEST_F(LocalRemoteConfigServiceTest, RefusedSourcesKeepTheHeldValues) {
  LocalRemoteConfigService service;
  writeSource(R"({"rc_a": "good"})");
  ASSERT_EQ(fetchAndWait(service), RemoteConfigOrigin::Remote);

  // The second item is null for a file refused because of its content. The last file is well
  // formed and is refused only because other users may write to it.
  const std::pair<const char*, const char*> refused[] = {
      {"[1, 2]", nullptr},
      {"{not json", nullptr},
      {R"({"rc_a": "from a shared file"})", "world-writable"},
  };
  for (const auto& [json, mode] : refused) {
    writeSource(json);
    if (mode) fs::permissions(folder_ / "remote_config.json", fs::perms::others_write, fs::perm_options::add);
    EXPECT_EQ(fetchAndWait(service), RemoteConfigOrigin::Cached) << json;
    EXPECT_EQ(service.stringValue("rc_a"), "good") << json;
  }
}

TEST_F(LocalRemoteConfigServiceTest, OnlyVerifiedHttpsAddressesAreFetched) {
  Log::Capture capture;
  LocalRemoteConfigService service;
  service.setSourceUrl("http://127.0.0.1:9/rc.json");
  // Default and not Cached, because this service has never held any values.
  EXPECT_EQ(fetchAndWait(service), RemoteConfigOrigin::Default);
  EXPECT_TRUE(capture.contains("not https"));

  // Nothing listens on the discard port of the loopback address: the fetch fails, it never hangs.
  service.setSourceUrl("https://127.0.0.1:9/rc.json");
  EXPECT_EQ(fetchAndWait(service), RemoteConfigOrigin::Default);
}

TEST_F(LocalRemoteConfigServiceTest, UntrustedCertificateIsRefused) {
  const fs::path key = folder_ / "key.pem";
  const fs::path cert = folder_ / "cert.pem";
  // Makes a self-signed certificate valid for one day; -nodes leaves the key without a passphrase,
  // so the server can load it unattended.
  const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " +
                           key.string() + " -out " + cert.string() + " >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0) GTEST_SKIP() << "openssl cannot make a test certificate";

  httplib::SSLServer server(cert.c_str(), key.c_str());
  // The reply is well formed, so rc_a can be absent only because the connection was turned down
  // before its content was used.
  server.Get("/rc.json", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"rc_a": "from an impostor"})", "application/json");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  // listen_after_bind() blocks until stop() is called, so it gets a thread of its own, and the
  // loop below waits until the server accepts connections.
  std::thread serving([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));

  Log::Capture capture;
  LocalRemoteConfigService service;
  service.setSourceUrl("https://127.0.0.1:" + std::to_string(port) + "/rc.json");
  EXPECT_EQ(fetchAndWait(service), RemoteConfigOrigin::Default);
  EXPECT_FALSE(service.hasKey("rc_a"));
  EXPECT_TRUE(capture.contains("certificate"));
  // Stop has to come before join, which would otherwise wait for ever, and a std::thread destroyed
  // while still joinable ends the program.
  server.stop();
  serving.join();
}

}  // namespace
}  // namespace carom
