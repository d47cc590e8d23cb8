/*
 * Runs the HTTP client against a local HTTPS server and checks results, limits, refusals and
 * cancelling. One server serves the whole suite, while each test has its own client that must
 * first be given the server's CA file. Most tests go through run(), which sends a request and
 * finishes it before the result is read. The last one uses the shared client and lets the frame
 * system complete the exchange instead.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/net/HttpClient.h"
#include "platform/net/NetworkSystem.h"
#include "tests/support/net/LoopbackHttpsServer.h"

namespace carom {
namespace {

class HttpClientTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    peer_ = new LoopbackHttpsServer();
    // All handlers are registered before start(), so no request can meet a half-prepared server.
    httplib::SSLServer& server = peer_->server();
    server.Get("/hello",
               [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(4096, 'x'), "application/octet-stream");
    });
    // Also 4 x 1024 = 4096 bytes, but sent without a length up front, so a client can find the
    // size only by counting.
    server.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream", [](std::size_t, httplib::DataSink& sink) {
        const std::string piece(1024, 'y');
        for (int i = 0; i < 4; ++i) sink.write(piece.data(), piece.size());
        sink.done();
        return true;
      });
    });
    // The delay lies between the limits in use: past the timeout of 1 s, within that of 5 s.
    server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      res.set_content("late", "text/plain");
    });
    const auto echo = [](const httplib::Request& req, httplib::Response& res) {
      // A request without X-Probe leaves an empty middle part, which shows as two spaces in a row.
      res.set_content(req.method + " " + req.get_header_value("X-Probe") + " " + req.body, "text/plain");
    };
    server.Post("/echo", echo);
    server.Put("/echo", echo);
    server.Delete("/echo", echo);
    peer_->start();
  }
  static void TearDownTestSuite() {
    delete peer_;
    peer_ = nullptr;
  }
  void SetUp() override { client_.setCaFile(peer_->caFile()); }

  // Sending alone does not wait; finish() does, so the returned request can be read straight away.
  std::shared_ptr<HttpRequest> run(HttpRequestOptions options) {
    auto request = client_.send(std::move(options));
    client_.finish(*request);
    return request;
  }

  static inline LoopbackHttpsServer* peer_ = nullptr;
  HttpClient client_;
};

TEST_F(HttpClientTest, VerifiedGetReturnsStatusAndBody) {
  auto request = run(HttpRequestOptions::get(peer_->url("/hello"), 5));
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(request->responseCode(), 200);
  EXPECT_EQ(request->text(), "hello");
  EXPECT_EQ(request->contentLength(), 5);

  auto missing = run(HttpRequestOptions::get(peer_->url("/missing"), 5));
  // A 404 is a completed exchange with an error status, not a failure of the network.
  EXPECT_FALSE(missing->isNetworkError());
  EXPECT_TRUE(missing->isHttpError());
  EXPECT_EQ(missing->responseCode(), 404);
}

TEST_F(HttpClientTest, UntrustedCertificateFailsTheExchange) {
  // An empty path drops the CA set in SetUp, so the server's certificate cannot be verified and no
  // status is ever read.
  client_.setCaFile({});
  auto request = run(HttpRequestOptions::get(peer_->url("/hello"), 5));
  EXPECT_TRUE(request->isNetworkError());
  EXPECT_EQ(request->responseCode(), 0);
  EXPECT_TRUE(request->bytes().empty());
}

TEST_F(HttpClientTest, BodiesAboveTheBoundAreRefused) {
  for (const char* path : {"/big", "/big-chunked"}) {
    SCOPED_TRACE(path);
    HttpRequestOptions options = HttpRequestOptions::get(peer_->url(path), 5);
    // One byte less than the body. The bound itself is still allowed, as the second run with 4096
    // shows.
    options.maxBodyBytes = 4095;
    auto request = run(options);
    EXPECT_EQ(request->error(), "the body is larger than 4095 bytes");
    EXPECT_TRUE(request->bytes().empty());

    options.maxBodyBytes = 4096;
    EXPECT_EQ(run(options)->bytes().size(), 4096u);
  }
}

TEST_F(HttpClientTest, MethodsCarryBodiesAndHeaders) {
  // Names and values are escaped, so the & inside a value becomes %26 and cannot be taken for the
  // start of another field.
  auto form = run(HttpRequestOptions::postForm(peer_->url("/echo"), {{"name", "a b"}, {"x", "1&2"}}, 5));
  EXPECT_EQ(form->text(), "POST  name=a%20b&x=1%262");

  for (auto [method, word] :
       {std::pair{HttpMethod::Post, "POST"}, {HttpMethod::Put, "PUT"}, {HttpMethod::Delete, "DELETE"}}) {
    // The get() options serve only as a base; method, body and headers are then set directly, with
    // no form encoding.
    HttpRequestOptions options = HttpRequestOptions::get(peer_->url("/echo"), 5);
    options.method = method;
    options.body = "{\"raw\":true}";
    options.headers = {{"X-Probe", "p1"}, {"Content-Type", "application/json"}};
    EXPECT_EQ(run(options)->text(), std::string(word) + " p1 {\"raw\":true}");
  }
}

TEST_F(HttpClientTest, WholeSecondTimeoutEndsASlowExchange) {
  auto request = run(HttpRequestOptions::get(peer_->url("/slow"), 1));
  EXPECT_TRUE(request->isNetworkError());
  EXPECT_NE(request->error().find("timed out"), std::string::npos) << request->error();
}

TEST_F(HttpClientTest, RefusedAddressesAreDoneAtOnce) {
  HttpRequestOptions plain = HttpRequestOptions::get("http://127.0.0.1:9/", 5);
  plain.httpsOnly = true;
  // No finish() follows: send() itself has to complete a refused request. The file address below
  // is refused even without httpsOnly.
  auto refused = client_.send(plain);
  EXPECT_TRUE(refused->isDone());
  EXPECT_EQ(refused->error(), "only https addresses are allowed here");

  auto file = client_.send(HttpRequestOptions::get("file:///etc/passwd", 5));
  EXPECT_TRUE(file->isDone());
  EXPECT_EQ(file->error(), "only http and https addresses are supported");
}

TEST_F(HttpClientTest, CancelledExchangeReadsAsDone) {
  // The slow path keeps the exchange running, so cancel() has something to end.
  auto request = client_.send(HttpRequestOptions::get(peer_->url("/slow"), 5));
  request->cancel();
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->error(), "cancelled");
}

TEST_F(HttpClientTest, TheFrameSystemFinishesExchangesNobodyAsksAbout) {
  HttpClient& shared = HttpClient::shared();
  shared.setCaFile(peer_->caFile());
  auto request = shared.send(HttpRequestOptions::get(peer_->url("/hello"), 5));
  NetworkSystem frames;
  // Nothing here calls finish(), so pollInput() has to bring the result in. The count bounds the
  // wait: 2000 rounds of at least 1 ms, then the check fails instead of hanging.
  for (int frame = 0; frame < 2000 && request->responseCode() == 0; ++frame) {
    frames.pollInput();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(request->responseCode(), 200);
  // The shared client outlives this test and must not keep the test server's CA file.
  shared.setCaFile({});
}

}  // namespace
}  // namespace carom
