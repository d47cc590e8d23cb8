/*
 * Runs real downloads against an HTTPS server on loopback and checks what reaches the success and
 * error callbacks and the log. One server lasts for the whole suite, while every test gets its own
 * game and host component. A test starts a download that writes into a local Outcome, steps frames
 * until that outcome has arrived, and then compares. The log level and the client's certificate
 * file are shared settings, so set-up and tear-down change them in pairs.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/net/DownloadHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/net/HttpClient.h"
#include "tests/support/TestGame.h"
#include "tests/support/net/LoopbackHttpsServer.h"

namespace carom {
namespace {

class Host : public Component {};

// Returns a picture 3 wide and 2 high in opaque red as PNG bytes, so the texture test knows its
// size and first colour in advance. The buffer caps the encoded size at 4096 bytes.
std::string tinyPng() {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
  std::vector<char> buffer(4096);
  SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  // The last argument 0 keeps the stream open after saving; its position is then the length of the
  // PNG and has to be read before SDL_RWclose.
  IMG_SavePNG_RW(surface, out, 0);
  const auto size = static_cast<std::size_t>(SDL_RWtell(out));
  SDL_RWclose(out);
  SDL_FreeSurface(surface);
  return std::string(buffer.data(), size);
}

class DownloadHelperTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    peer_ = new LoopbackHttpsServer();
    httplib::SSLServer& server = peer_->server();
    server.Get("/hello",
               [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    server.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      // 1.5 s lies between the timeouts used below: a limit of 1 s runs out first, one of 15 s
      // does not.
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      res.set_content("late", "text/plain");
    });
    server.Get("/picture.png",
               [](const httplib::Request&, httplib::Response& res) { res.set_content(tinyPng(), "image/png"); });
    server.Get("/bundle", [](const httplib::Request&, httplib::Response& res) {
      // In the raw literal \t stays a backslash and a t, which the JSON parser turns into a tab; a
      // real tab inside a JSON string would be invalid.
      res.set_content(R"({"assets": [{"name": "Config", "type": "text", "text": "setEnv\ta\t1"}]})",
                      "application/json");
    });
    peer_->start();
  }
  static void TearDownTestSuite() {
    delete peer_;
    peer_ = nullptr;
  }
  void SetUp() override {
    HttpClient::shared().setCaFile(peer_->caFile());
    // The tests read many of their expectations from the log, so no level may be filtered out.
    KDebug::SetLogLevel(KDebug::LogLevel::All);
    host_ = GameObject::create("downloader")->addComponent<Host>();
  }
  void TearDown() override {
    KDebug::SetLogLevel(KDebug::LogLevel::None);
    HttpClient::shared().setCaFile({});
  }

  // Steps frames in real time until the condition holds or five seconds have passed.
  bool stepUntil(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The condition is tested before the deadline, so an answer that came with the last step still
    // counts.
    while (!condition()) {
      if (std::chrono::steady_clock::now() > end) return false;
      test_.step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  // Receives the result of one download. The callbacks write to it by reference, so it must stay
  // alive until it has arrived or the host has been destroyed.
  struct Outcome {
    std::string id;
    std::optional<FinishedDownload> finished;
    std::optional<std::string> error;
    bool arrived() const { return finished || error; }
  };
  void start(Outcome& outcome, const std::string& path, float timeout = 15.0f,
             DownloadType type = DownloadType::Standard) {
    DownloadHelper::download(
        *host_, peer_->url(path),
        [&outcome](const std::string& id, const FinishedDownload& finished) {
          outcome.id = id;
          outcome.finished = finished;
        },
        [&outcome](const std::string& id, const std::string& message) {
          outcome.id = id;
          outcome.error = message;
        },
        "download-7", timeout, type);
  }

  static inline LoopbackHttpsServer* peer_ = nullptr;
  TestGame test_;
  Host* host_ = nullptr;
};

TEST_F(DownloadHelperTest, SuccessHandsOverTheBodyAndLogsTheAddressWithoutQuery) {
  Outcome outcome;
  // The query belongs to the request but not to the logged address, so its value must appear
  // nowhere in the log.
  start(outcome, "/hello?access_token=secret");
  ASSERT_TRUE(stepUntil([&] { return outcome.arrived(); }));
  ASSERT_TRUE(outcome.finished);
  EXPECT_EQ(outcome.id, "download-7");
  EXPECT_EQ(outcome.finished->text(), "hello");
  EXPECT_TRUE(test_.log().contains("[DownloadHelper] Loading URL: " + peer_->url("/hello")));
  EXPECT_TRUE(test_.log().contains("[DownloadHelper] Loaded bytes: 5"));
  EXPECT_FALSE(test_.log().contains("secret"));

  Outcome empty;
  start(empty, "/empty");
  ASSERT_TRUE(stepUntil([&] { return empty.arrived(); }));
  EXPECT_TRUE(empty.finished);
  EXPECT_TRUE(test_.log().contains("[DownloadHelper] Loaded bytes: 0"));
}

TEST_F(DownloadHelperTest, NotFoundGoesToTheErrorCallback) {
  Outcome outcome;
  start(outcome, "/missing?key=secret");
  ASSERT_TRUE(stepUntil([&] { return outcome.arrived(); }));
  ASSERT_TRUE(outcome.error);
  // Callback and log get the same text, again without the query: /missing?key=secret is reported
  // as /missing.
  const std::string expected = "[DownloadHelper] Got error loading URL: " + peer_->url("/missing") +
                               " - responseCode: 404 - error: HTTP error 404";
  EXPECT_EQ(*outcome.error, expected);
  EXPECT_TRUE(test_.log().contains(expected));
}

TEST_F(DownloadHelperTest, TimeoutsRoundToWholeSecondsWithTheDefaultBelowOne) {
  EXPECT_EQ(DownloadHelper::wholeSeconds(0.6f), 1);
  // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where rounding halves up would
  // give 3 and 4.
  EXPECT_EQ(DownloadHelper::wholeSeconds(2.5f), 2);
  EXPECT_EQ(DownloadHelper::wholeSeconds(3.5f), 4);

  Outcome defaulted;
  // 0.4 rounds to 0, below the minimum of 1, so the default of 15 applies; 0.6 rounds to 1 and is
  // kept. The warning is expected before a frame has been stepped, so download() has to write it
  // during the call.
  start(defaulted, "/slow", 0.4f);
  Outcome short_;
  start(short_, "/slow", 0.6f);
  EXPECT_TRUE(
      test_.log().contains("[DownloadHelper] timeout variable needs to be >= 1 but was passed '0.4'. Setting to the "
                           "default timeout value of '15'."));
  ASSERT_TRUE(stepUntil([&] { return defaulted.arrived() && short_.arrived(); }));
  EXPECT_TRUE(defaulted.finished) << "15 s outlasts the slow answer";
  ASSERT_TRUE(short_.error) << "1 s does not";
  EXPECT_NE(short_.error->find("responseCode: 0 - error: Operation timed out"), std::string::npos) << *short_.error;
}

TEST_F(DownloadHelperTest, NoCallbackOnceTheHostIsGone) {
  Outcome outcome;
  start(outcome, "/slow");
  // The host goes while /slow is still waiting. The sleep of 1.6 s outlasts the answer at 1.5 s,
  // and the steps after it give a leftover callback the chance to show itself in outcome.
  destroy(host_->gameObject());
  test_.step();
  std::this_thread::sleep_for(std::chrono::milliseconds(1600));
  test_.step(5);
  EXPECT_FALSE(outcome.arrived());
}

TEST_F(DownloadHelperTest, TextureAndBundleKindsDecodeTheBody) {
  Outcome picture;
  start(picture, "/picture.png", 5.0f, DownloadType::Texture);
  Outcome notPicture;
  // The body that succeeds as a standard download fails as a texture, since decoding is part of
  // the result.
  start(notPicture, "/hello", 5.0f, DownloadType::Texture);
  Outcome bundle;
  start(bundle, "/bundle", 5.0f, DownloadType::AssetBundle);
  ASSERT_TRUE(stepUntil([&] { return picture.arrived() && notPicture.arrived() && bundle.arrived(); }));

  ASSERT_TRUE(picture.finished && picture.finished->texture);
  EXPECT_EQ(picture.finished->texture->width, 3);
  EXPECT_EQ(picture.finished->texture->height, 2);
  EXPECT_EQ(picture.finished->texture->rgba[0], 255);
  ASSERT_TRUE(notPicture.error);
  EXPECT_NE(notPicture.error->find("error: the body is not an image"), std::string::npos);
  ASSERT_TRUE(bundle.finished && bundle.finished->assetBundle);
  ASSERT_EQ(bundle.finished->assetBundle->assets().size(), 1u);
  EXPECT_EQ(bundle.finished->assetBundle->assets()[0].name, "Config");
}

// A plain http peer on loopback that would answer: the download and the check still refuse it.
TEST_F(DownloadHelperTest, PlainHttpIsRefused) {
  httplib::Server plain;
  plain.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
  // One request per connection leaves no idle connection open for stop() and join() to wait on.
  plain.set_keep_alive_max_count(1);
  const int port = plain.bind_to_any_port("127.0.0.1");
  // The port is bound before this thread starts, and the wait below lasts until the server runs,
  // so a refusal cannot come from a port that nobody serves yet.
  std::thread serving([&plain] { plain.listen_after_bind(); });
  while (!plain.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const std::string address = "http://127.0.0.1:" + std::to_string(port) + "/hello";

  Outcome outcome;
  DownloadHelper::download(
      *host_, address, [&outcome](const std::string&, const FinishedDownload& finished) { outcome.finished = finished; },
      [&outcome](const std::string&, const std::string& message) { outcome.error = message; }, "plain");
  EnvironmentController::instance().addEnvironmentValueForKey(address, DownloadHelper::kInternetCheckKey);
  std::optional<bool> reachable;
  DownloadHelper::checkInternetConnection(
      *host_, [&] { reachable = true; }, [&] { reachable = false; });
  // The result is kept and asserted only after the clean-up: a failed ASSERT leaves the test at
  // once, and destroying a thread that has not been joined ends the program. The configured page
  // would stay set as well.
  const bool arrived = stepUntil([&] { return outcome.arrived() && reachable.has_value(); });
  EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, DownloadHelper::kInternetCheckKey);
  plain.stop();
  serving.join();

  ASSERT_TRUE(arrived);
  EXPECT_TRUE(outcome.error) << "no body from a plain address";
  EXPECT_FALSE(*reachable);
}

TEST_F(DownloadHelperTest, InternetCheckFollowsTheConfiguredPage) {
  struct Case {
    std::optional<std::string> page;
    bool reachable;
  };
  // A page that answers normally counts as reachable, a 404 does not. Without a configured page
  // the answer is also no, but a callback still has to come.
  for (const Case& c :
       {Case{peer_->url("/hello"), true}, Case{peer_->url("/missing"), false}, Case{std::nullopt, false}}) {
    EnvironmentController::instance().addEnvironmentValueForKey(c.page, DownloadHelper::kInternetCheckKey);
    std::optional<bool> answer;
    DownloadHelper::checkInternetConnection(
        *host_, [&] { answer = true; }, [&] { answer = false; });
    ASSERT_TRUE(stepUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, c.reachable) << c.page.value_or("none");
  }
  EnvironmentController::instance().addEnvironmentValueForKey(std::nullopt, DownloadHelper::kInternetCheckKey);
}

}  // namespace
}  // namespace carom
