/*
 * Drives the network clock through whole boots with a fake device clock and SNTP servers on the
 * loopback address. The component asks three servers in turn and then a web address, on attempt
 * threads for the servers, and keeps the difference between the answer and the device clock. The
 * fixture steps frames and device time together, but first lets a running attempt finish, so the
 * measured offsets do not depend on thread timing. Progress is read from log lines and reply
 * counters, which therefore have to be cleared together.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/time/CloudTime.h"
#include "engine/time/SntpPacket.h"
#include "platform/core/DeviceClock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/World.h"
#include "platform/device/Preferences.h"
#include "platform/net/HttpClient.h"
#include "platform/net/UdpExchange.h"
#include "tests/support/TestGame.h"
#include "tests/support/net/FakeSntpServer.h"
#include "tests/support/backend/LoopbackBackend.h"
#include "tests/support/net/LoopbackHttpsServer.h"

namespace carom {
namespace {

using namespace std::chrono;

constexpr double kStart = 1549107484.5;  // 100 s before the server's answer of 2019-02-02 11:39:44.500 UTC
constexpr std::uint32_t kNtpSeconds = 0xE0000000u;
constexpr std::uint32_t kNtpHalfSecond = 0x80000000u;
constexpr double kNtpUnix = 1549107584.5;

std::atomic<double> deviceNow{kStart};
std::thread::id mainThread;
// A good reply the attempt thread has not yet timed against the device clock.
std::atomic<bool> replyUntimed{false};
system_clock::time_point fakeDeviceClock() {
  // The time is read before the flag drops: once the main thread sees the flag down and moves the
  // clock, the attempt thread already holds its value.
  const double now = deviceNow.load();
  if (std::this_thread::get_id() != mainThread) replyUntimed = false;
  return system_clock::time_point(duration_cast<system_clock::duration>(duration<double>(now)));
}

// Builds a valid reply for a given Unix time. NTP counts seconds from 1900, and the fraction is in
// units of 1/2^32 s: 1549107584.5 becomes 3758096384 (0xE0000000) seconds and a fraction of
// 2147483648 (0x80000000).
std::vector<std::uint8_t> answerAt(const std::vector<std::uint8_t>& request, double unixSeconds) {
  const double ntp = unixSeconds + 2208988800.0;
  // The step through 64 bits keeps the low 32 bits of a larger value; converting an out-of-range
  // double straight to 32 bits is undefined.
  const auto seconds = static_cast<std::uint32_t>(static_cast<std::uint64_t>(ntp));
  const auto fraction = static_cast<std::uint32_t>((ntp - std::floor(ntp)) * 4294967296.0);
  return FakeSntpServer::reply(request, seconds, fraction);
}

double secondsOf(system_clock::time_point time) { return duration<double>(time.time_since_epoch()).count(); }

class CloudTimeTest : public testing::Test {
 protected:
  // Clock, resolver and class state are process-wide, so each test sets them here and TearDown()
  // puts them back. The fake clock goes in before the class state is reset and any component
  // boots.
  void SetUp() override {
    deviceNow = kStart;
    mainThread = std::this_thread::get_id();
    replyUntimed = false;
    DeviceClock::setNow(&fakeDeviceClock);
    CloudTime::resetClassState();
    // Short enough that a server that stays silent does not hold a test up for long.
    CloudTime::ntpTimeoutMilliseconds = 300;
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    // Maps the names "ntp1.test" to "ntp3.test" to the local ports of the servers set up so far.
    // Any other name fails to resolve, without a real lookup.
    UdpExchange::setResolver([this](const std::string& host, std::uint16_t) -> std::optional<UdpEndpoint> {
      for (int i = 0; i < 3; ++i) {
        if (servers_[i] && host == "ntp" + std::to_string(i + 1) + ".test")
          return UdpEndpoint{"127.0.0.1", servers_[i]->port()};
      }
      return std::nullopt;
    });
    manipulated_ = CloudTime::CloudTimeManipulatedDelegate.connect([this] { ++manipulatedCount_; });
    offline_ = CloudTime::CloudTimeWentOfflineDelegate.connect([this] { ++offlineCount_; });
  }
  // The delegates are disconnected first because their handlers count into this fixture. Then the
  // component goes, before the clock and resolver it uses are reset.
  void TearDown() override {
    CloudTime::CloudTimeManipulatedDelegate.disconnect(manipulated_);
    CloudTime::CloudTimeWentOfflineDelegate.disconnect(offline_);
    if (clock_) destroyImmediate(clock_->gameObject());
    for (const char* key :
         {"CloudTimeNTPServer1", "CloudTimeNTPServer2", "CloudTimeNTPServer3", "CloudTimeHTTPFallbackEndpoint"}) {
      // A null value removes the setting, so a server named by one test is not asked in the next.
      EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, key);
    }
    UdpExchange::setResolver({});
    DeviceClock::setNow({});
    CloudTime::resetClassState();
    CloudTime::ntpTimeoutMilliseconds = 6000;
    HttpClient::shared().setCaFile({});
    KDebug::SetLogLevel(KDebug::LogLevel::None);
    // Drops the stored offset, which the next boot would otherwise start from.
    Preferences::discardDevice();
  }

  // Peers for the configured names "ntp1.test" to "ntp3.test".
  void serve(int number, FakeSntpServer::Responder responder) {
    // A good reply ends the attempt without a log line, so count those here; bad ones are logged.
    servers_[number - 1] =
        std::make_unique<FakeSntpServer>([this, responder](const std::vector<std::uint8_t>& request) {
          std::vector<std::uint8_t> reply = responder(request);
          std::uint64_t stamp = 0;
          // Bytes 40 to 47 of the request hold its transmit time, most significant byte first. A
          // valid reply echoes that stamp, so the packet reader needs it to judge the reply just
          // as the client does.
          for (std::size_t i = 40; i < 48 && i < request.size(); ++i) stamp = stamp << 8 | request[i];
          if (SntpPacket::read(reply, stamp).unixMilliseconds) {
            replyUntimed = true;
            ++answered_;
          }
          return reply;
        });
    EnvironmentController::instance().addEnvironmentValueForKey("ntp" + std::to_string(number) + ".test",
                                                                "CloudTimeNTPServer" + std::to_string(number));
  }
  void serveAll(const FakeSntpServer::Responder& responder) {
    for (int i = 1; i <= 3; ++i) serve(i, responder);
  }
  static FakeSntpServer::Responder answering(double unixSeconds) {
    return [unixSeconds](const std::vector<std::uint8_t>& request) { return answerAt(request, unixSeconds); };
  }

  void boot() {
    clock_ = GameObject::create("CloudTime")->addComponent<CloudTime>();
    clock_->bootstrap(BootCompletion("CloudTime", [] {}));
  }
  // Steps frames (each 1/60 s on the game clock and on the device clock) until the condition holds,
  // letting the attempt threads run; false after `seconds` of game time.
  bool runUntil(const std::function<bool()>& condition, double seconds = 3) {
    // The default of 3 seconds is 180 frames. The attempt is waited for before the clock moves,
    // and the condition is tested once more after the last frame.
    for (int frame = 0; frame < seconds * 60; ++frame) {
      if (condition()) return true;
      waitForAttempt();
      deviceNow = deviceNow + 1.0 / 60.0;
      test_.step();
    }
    return condition();
  }
  // Lets a running attempt thread finish, so that the device clock stands still while it runs.
  void waitForAttempt() {
    // A real-time limit, taken from the steady clock, so a thread that never reports cannot hang
    // the test.
    const auto until = steady_clock::now() + seconds(2);
    // The web attempt (tryCount 0) runs on the main thread: nothing to wait for.
    while (clock_ && clock_->tryCount != 0 && attemptsStarted() > attemptsEnded() && steady_clock::now() < until) {
      std::this_thread::sleep_for(milliseconds(1));
    }
    // An attempt counts as ended from its log line or clock reading, when its thread may still
    // have work to do; this pause gives it time to hand over the result.
    std::this_thread::sleep_for(milliseconds(1));
  }
  // Counts log lines since the log was last cleared, so clearing the log also restarts this
  // number.
  std::size_t attemptsStarted() { return test_.log().count("[CloudTime] Fetching time"); }
  // A good reply ends its attempt once the client has read the device clock for it.
  std::size_t attemptsEnded() {
    // An attempt ends in one of three ways: a failed server request and a web failure each leave a
    // line, while a good reply is counted by serve(). The last term holds a good reply back until
    // the client has timed it.
    return test_.log().count("[CloudTime] NtpImpl() failed") + test_.log().count("[CloudTime] Last resort") + answered_ -
           (replyUntimed ? 1 : 0);
  }
  bool ready() { return CloudTime::IsReady(); }
  // Between the cases of a table: a fresh component and class state.
  void startOver() {
    // TearDown() still needs the old component in order to destroy it, so the pointer is cleared
    // afterwards. The reply counter and the log start again together, since both go into the count
    // of ended attempts.
    TearDown();
    clock_ = nullptr;
    manipulatedCount_ = 0;
    offlineCount_ = 0;
    answered_ = 0;
    test_.log().clear();
    SetUp();
  }

  TestGame test_;
  CloudTime* clock_ = nullptr;
  std::unique_ptr<FakeSntpServer> servers_[3];
  int manipulatedCount_ = 0;
  int offlineCount_ = 0;
  std::atomic<std::size_t> answered_{0};
  Signal<>::Connection manipulated_ = 0;
  Signal<>::Connection offline_ = 0;
};

TEST_F(CloudTimeTest, AnAnswerMakesTimeTrustedAndIsKeptForTheNextBoot) {
  serveAll(answering(kNtpUnix));
  boot();
  EXPECT_FALSE(CloudTime::IsReady());
  ASSERT_TRUE(runUntil([&] { return ready(); }));
  EXPECT_EQ(servers_[2]->requestCount(), 1) << "server 3 is asked first";
  EXPECT_EQ(servers_[0]->requestCount() + servers_[1]->requestCount(), 0);
  EXPECT_TRUE(test_.log().contains("[CloudTime] CloudTime is online."));
  EXPECT_EQ(manipulatedCount_, 0);

  const double offset = clock_->ntpTimeOffset;
  // The server's answer is fixed while the device clock moves on 1/60 s a frame, so the offset
  // falls short of 100 by the time that passed before the answer.
  EXPECT_NEAR(offset, 100.0, 0.5);
  EXPECT_NEAR(secondsOf(CloudTime::UtcTime()), deviceNow + offset, 1e-3);
  EXPECT_EQ(Preferences::device().getString("ntpTimeOffset"), fmt::format("{}", offset));

  // The next boot starts from the kept offset, before any answer.
  destroyImmediate(clock_->gameObject());
  CloudTime::resetClassState();
  // Empty replies from here on: whatever time the second boot shows must come from the stored
  // offset.
  servers_[2]->setResponder([](const std::vector<std::uint8_t>&) { return std::vector<std::uint8_t>{}; });
  boot();
  // A kept offset gives a usable time but does not count as trusted; that takes a new answer.
  EXPECT_FALSE(CloudTime::IsReady());
  EXPECT_NEAR(secondsOf(CloudTime::UtcTime()), deviceNow + offset, 1e-3);
}

TEST_F(CloudTimeTest, StoredOffsetsOutsideTheDateRangeGiveTheEpoch) {
  // 1e12 seconds is more than 31,000 years, beyond the dates the clock accepts.
  Preferences::device().setString("ntpTimeOffset", "1e12");
  boot();
  EXPECT_EQ(CloudTime::UtcTime(), CloudTime::epoc());
  EXPECT_TRUE(test_.log().contains("[CloudTime] utcTimeWithOffset() failed with exception: "));
}

TEST_F(CloudTimeTest, BogusRepliesFailAndTheRotationBacksOff) {
  // Each request gets the next kind of bad reply.
  std::atomic<int> next{0};
  serveAll([&next](const std::vector<std::uint8_t>& request) {
    std::vector<std::uint8_t> reply = answerAt(request, kNtpUnix);
    // One kind of damage per request, in the order of the reasons checked below: a byte too short,
    // a client's mode in the first byte, stratum 0, a changed echo of the request's stamp at byte
    // 24, and an empty transmit time at byte 40.
    switch (next++ % 5) {
      case 0:
        reply.resize(47);
        break;
      case 1:
        reply[0] = 0x1B;
        break;
      case 2:
        reply[1] = 0;
        break;
      case 3:
        reply[24] ^= 0xFF;
        break;
      default:
        std::fill(reply.begin() + 40, reply.end(), 0);
        break;
    }
    return reply;
  });
  boot();

  // Record the device time of every attempt and which source it used.
  std::vector<std::pair<double, std::string>> attempts;
  std::size_t seen = 0;
  int serverRequests = 0;
  runUntil(
      [&] {
        // The condition doubles as the recorder, as it runs once before every frame and so sees
        // each attempt in the frame after it started.
        if (attemptsStarted() > seen) {
          seen = attemptsStarted();
          // The request has to reach its server before the counts are compared; otherwise a server
          // attempt would be taken for the web.
          waitForAttempt();
          const int now = servers_[0]->requestCount() + servers_[1]->requestCount() + servers_[2]->requestCount();
          attempts.emplace_back(deviceNow.load(), now > serverRequests ? clock_->ntpServerAddress : "web");
          serverRequests = now;
        }
        // Thirteen attempts are three full cycles of four plus one more, which is needed to
        // measure the wait after the third cycle. Those waits add up to 28 s; the limit of 40
        // leaves room for the once-a-second checks.
        return attempts.size() >= 13;
      },
      40);
  ASSERT_EQ(attempts.size(), 13u);

  const char* order[] = {"ntp3.test", "ntp2.test", "ntp1.test", "web"};
  // Waits after each attempt: 2 s between sources, then 2, 3, 5 s after each failed cycle.
  const double waits[] = {2, 2, 2, 2, 2, 2, 2, 3, 2, 2, 2, 5};
  for (std::size_t i = 0; i < attempts.size(); ++i) {
    EXPECT_EQ(attempts[i].second, order[i % 4]) << "attempt " << i;
    if (i == 0) continue;
    const double gap = attempts[i].first - attempts[i - 1].first;
    EXPECT_GE(gap, waits[i - 1] - 1e-6) << "attempt " << i;
    // A wait may end just after a check, so the next attempt can start up to a second late, plus a
    // few frames.
    EXPECT_LE(gap, waits[i - 1] + 1.05) << "attempt " << i << ": checks come once a second";
  }
  for (const char* reason : {"the reply is shorter than 48 bytes", "the reply is not from a server",
                             "the server is not synchronised (stratum 0)", "the reply does not answer our request",
                             "the reply carries no time"}) {
    EXPECT_TRUE(test_.log().contains(std::string("[CloudTime] NtpImpl() failed with exception: ") + reason)) << reason;
  }
  EXPECT_TRUE(test_.log().contains("[CloudTime] Last resort URL is empty."));
  // Of the failures in a row only the first is an error; the others are verbose lines.
  std::size_t errors = 0;
  for (const LogEntry& entry : test_.log().entries())
    errors += entry.severity == LogSeverity::Error && entry.message.find("NtpImpl() failed") != std::string::npos;
  EXPECT_EQ(errors, 1u);
  EXPECT_FALSE(CloudTime::IsReady());
  EXPECT_EQ(clock_->ntpTimeOffset, 0.0);
  EXPECT_FALSE(Preferences::device().hasKey("ntpTimeOffset"));

  // One answer resets the series.
  EXPECT_EQ(CloudTime::CooldownGetValue(), 8);
  serveAll(answering(kNtpUnix));
  ASSERT_TRUE(runUntil([&] { return ready(); }, 10));
  EXPECT_EQ(CloudTime::CooldownGetValue(), 2);
}

TEST_F(CloudTimeTest, OffsetJumpsBeyondTheCheatingThresholdFireTheManipulatedEvent) {
  // The two offsets lie on either side of the threshold. Each case starts from an offset of zero
  // because startOver() drops the stored one; otherwise the second would be a jump of just 100 s.
  for (const auto& [offset, fires] : {std::pair{1300.0, true}, std::pair{1200.0, false}}) {
    serveAll(answering(kStart + offset));
    boot();
    ASSERT_TRUE(runUntil([&] { return ready(); }));
    EXPECT_EQ(manipulatedCount_, fires ? 1 : 0) << offset;
    EXPECT_EQ(test_.log().contains("[CloudTime] Cheating threashold met."), fires) << offset;
    startOver();
  }
}

TEST_F(CloudTimeTest, DeviceClockJumpsTakeTimeOfflineUntilTheNextAnswer) {
  // The servers follow true time; the device clock is what the player moves.
  std::atomic<double> shift{0};
  // With `shift` equal to the distance the device clock was pushed, the servers go on answering
  // true time, which is 100 s ahead of the unmoved clock.
  serveAll([&shift](const std::vector<std::uint8_t>& request) { return answerAt(request, deviceNow - shift + 100); });
  boot();
  ASSERT_TRUE(runUntil([&] { return ready(); }));

  shift = 120;
  deviceNow = deviceNow + 120;
  EXPECT_NEAR(secondsOf(CloudTime::UtcTime()) - (deviceNow - shift + 100), 120, 0.1) << "ahead until the next answer";
  // The monitor compares clocks about once a second, so 1.5 s is enough for it to notice the jump.
  ASSERT_TRUE(runUntil([&] { return offlineCount_ == 1; }, 1.5));
  EXPECT_FALSE(CloudTime::IsReady());
  ASSERT_TRUE(runUntil([&] { return ready(); }));
  // The new answer turns the offset from about +100 into about -20, which cancels the 120 s the
  // device clock gained.
  EXPECT_NEAR(secondsOf(CloudTime::UtcTime()) - (deviceNow - shift + 100), 0, 0.1);
  EXPECT_EQ(manipulatedCount_, 0) << "120 s is below the cheating threshold";

  // A stay in the background: 590 s keeps time trusted, 610 s does not.
  deviceNow = deviceNow + 590;
  shift = shift + 590;
  // The call stands for the app coming back; it judges the absence by the device clock, with a
  // limit somewhere between 590 and 610 s.
  CloudTime::ReturnFromBackground();
  EXPECT_TRUE(CloudTime::IsReady());
  deviceNow = deviceNow + 610;
  shift = shift + 610;
  CloudTime::ReturnFromBackground();
  EXPECT_EQ(offlineCount_, 2);
  EXPECT_FALSE(CloudTime::IsReady());
  ASSERT_TRUE(runUntil([&] { return ready(); }));
}

TEST_F(CloudTimeTest, OneMonitorRunsHoweverOftenItIsRestarted) {
  // One-byte replies fail, so the component stays in its retry cooldown, and the log lines of that
  // state can be counted.
  serveAll([](const std::vector<std::uint8_t>&) { return std::vector<std::uint8_t>{1}; });
  boot();
  ASSERT_TRUE(runUntil([&] { return test_.log().contains("[CloudTime] NtpImpl() failed"); }));
  CloudTime::ReturnFromBackground();
  CloudTime::ReturnFromBackground();
  test_.log().clear();
  // Device time stands still: every take-in step finds the retry on cooldown.
  test_.step(180);
  EXPECT_LE(test_.log().count("[CloudTime] CloudTime retry is on cooldown"), 4u);
  EXPECT_GE(test_.log().count("[CloudTime] CloudTime retry is on cooldown"), 2u);
}

TEST_F(CloudTimeTest, RegionalModeReadsTheChinaServers) {
  serve(3, answering(kNtpUnix));
  EnvironmentController::instance().addEnvironmentValueForKey("ntp3.test", "CloudTimeNTPServer3_China");
  // The ordinary setting now names a host the resolver does not know, so an answer can come
  // through the China setting alone.
  EnvironmentController::instance().addEnvironmentValueForKey("elsewhere.test", "CloudTimeNTPServer3");
  RegionalModeInputs china;
  china.networkCountryCode = [] { return std::string("cn"); };
  EnvironmentController::instance().setRegionalModeInputs(china);
  boot();
  // The server list was read during boot, so the inputs can go back at once. TearDown() does not
  // cover the China key, hence its removal here.
  EnvironmentController::instance().setRegionalModeInputs({});
  EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, "CloudTimeNTPServer3_China");
  EXPECT_EQ(clock_->CloudTimeNTPServerList[2], "ntp3.test");
  EXPECT_TRUE(runUntil([&] { return ready(); }));
}

TEST_F(CloudTimeTest, LosingFocusPausesTheMonitorUntilFocusReturns) {
  serveAll(answering(kNtpUnix));
  boot();
  ASSERT_TRUE(runUntil([&] { return ready(); }));
  World::get().broadcastApplicationFocus(false);
  deviceNow = deviceNow + 120;
  // The condition never holds, so this just lets two seconds of frames pass.
  runUntil([] { return false; }, 2);
  EXPECT_EQ(offlineCount_, 0) << "no clock checks while the focus is away";
  World::get().broadcastApplicationFocus(true);
  // The 120 s jump made while the focus was away is found by the first checks after it returns.
  EXPECT_TRUE(runUntil([&] { return offlineCount_ == 1; }, 1.5));
}

class CloudTimeWebTest : public CloudTimeTest {
 protected:
  // One HTTPS server serves the whole suite; its two routes give a plain Unix time and a text that
  // is no number.
  static void SetUpTestSuite() {
    peer_ = new LoopbackHttpsServer();
    peer_->server().Get(
        "/time", [](const httplib::Request&, httplib::Response& res) { res.set_content("1700000000", "text/plain"); });
    peer_->server().Get("/garbage",
                        [](const httplib::Request&, httplib::Response& res) { res.set_content("soon", "text/plain"); });
    peer_->start();
  }
  static void TearDownTestSuite() {
    delete peer_;
    peer_ = nullptr;
  }
  // No server names: each server attempt fails at once and the rotation reaches the web request.
  bool reachWeb(const std::string& endpoint) {
    // The test server's certificate is not known to the system, so its own authority file is set
    // for each boot; TearDown() clears it again.
    HttpClient::shared().setCaFile(peer_->caFile());
    EnvironmentController::instance().addEnvironmentValueForKey(endpoint, "CloudTimeHTTPFallbackEndpoint");
    boot();
    // Ends on a web failure line or on a trusted time. The three server attempts come first, with
    // about 2 s between sources, so 12 s covers the way to the web request.
    return runUntil([&] { return test_.log().contains("[CloudTime] Last resort") || ready(); }, 12);
  }

  static inline LoopbackHttpsServer* peer_ = nullptr;
};

TEST_F(CloudTimeWebTest, HttpsFallbackGivesTheTime) {
  ASSERT_TRUE(reachWeb(peer_->url("/time")));
  ASSERT_TRUE(runUntil([&] { return ready(); }));
  EXPECT_EQ(test_.log().count("[CloudTime] NtpImpl() failed with exception: no host name"), 3u);
  // 2023-11-14 22:13:20 UTC, taken in within a second.
  EXPECT_NEAR(secondsOf(CloudTime::UtcTime()), 1700000000.0, 1.1);
}

TEST_F(CloudTimeWebTest, TheGamesOwnBackendOnLoopbackGivesTheTimeOverPlainHttp) {
  LoopbackBackend backend;
  ASSERT_TRUE(reachWeb(backend.url() + "/time"));
  ASSERT_TRUE(runUntil([&] { return ready(); }));
  // An http address is accepted here because it is the game's own backend on the loopback address;
  // the first case of the last test shows another http host being refused.
  EXPECT_FALSE(test_.log().contains("[CloudTime] Last resort"));
  // This backend answers with the real time, so the result is compared with the system clock and
  // not with the fake device clock, which stands in 2019.
  EXPECT_NEAR(secondsOf(CloudTime::UtcTime()), secondsOf(std::chrono::system_clock::now()), 5.0);
}

TEST_F(CloudTimeWebTest, RefusedOrUnreadableFallbacksFail) {
  struct Case {
    std::string endpoint;
    const char* error;
  };
  // One case for each way to fail: refused before any request is sent, answered with text that is
  // no time, and a path the server has no route for.
  const Case cases[] = {
      {"http://time.example/time?key=1", "[CloudTime] Last resort URL is not https, refusing it: http://time.example/time"},
      {peer_->url("/garbage"), "[CloudTime] Last resort answer is not a time."},
      {peer_->url("/missing"), "[CloudTime] Last resort failed, the player is probably offline."},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(reachWeb(c.endpoint)) << c.endpoint;
    // reachWeb() stops at any "Last resort" line; this waits for the exact reason of the case.
    ASSERT_TRUE(runUntil([&] { return test_.log().contains(c.error); })) << c.endpoint;
    EXPECT_FALSE(CloudTime::IsReady());
    startOver();
  }
}

}  // namespace
}  // namespace carom
