#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/net/HttpRequest.h"

namespace carom {

// The game's HTTP client: every exchange runs inside one libcurl multi handle that is moved along
// from the main thread (poll(), called by the frame and by HttpRequest::isDone()); nothing blocks.
// TLS certificates and host names are always verified. Main thread only.
class HttpClient {
 public:
  static HttpClient& shared();

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts the exchange. A request the client refuses (an address that is not http(s), or not https
  // when httpsOnly is set) gives a request that is already done with the reason as its error.
  std::shared_ptr<HttpRequest> send(HttpRequestOptions options);
  // Moves every open exchange along and finishes those that ended. Cheap when none is open.
  void poll();
  // Waits (polling) until the request is done; for tools and tests, never the frame.
  void finish(HttpRequest& request);
  // Waits (polling) until every open exchange has ended, each within its own timeout; for tests
  // that step frames, so an answer arrives by the next frame however fast the frames run.
  void finishAll();

  // The certificate authorities to trust instead of the system's (tests); empty restores them.
  void setCaFile(const std::filesystem::path& file) { caFile_ = file; }

 private:
  friend class HttpRequest;

  void cancel(HttpRequest& request);
  void complete(HttpRequest& request, int curlCode);
  static void failAtOnce(HttpRequest& request, std::string reason);
  static std::size_t receive(char* data, std::size_t size, std::size_t count, void* user);

  void* multi_ = nullptr;
  std::vector<std::shared_ptr<HttpRequest>> open_;
  std::filesystem::path caFile_;
};

}  // namespace carom
