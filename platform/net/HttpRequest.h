#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace carom {

class HttpClient;

enum class HttpMethod { Get, Post, Put, Delete };

// What to send. Timeouts are whole seconds and cover the whole exchange; 0 means no limit.
struct HttpRequestOptions {
  // The largest body accepted unless a request says otherwise.
  static constexpr std::size_t kDefaultMaxBodyBytes = 64u * 1024u * 1024u;

  HttpMethod method = HttpMethod::Get;
  std::string url;
  long timeoutSeconds = 15;
  std::vector<std::pair<std::string, std::string>> headers;
  // Sent as the body of POST, PUT and DELETE; use formBody() for a URL-encoded form.
  std::string body;
  std::size_t maxBodyBytes = kDefaultMaxBodyBytes;
  // Only https is then allowed, for the first address and for every redirect.
  bool httpsOnly = false;

  static HttpRequestOptions get(std::string url, long timeoutSeconds);
  // A POST whose body is the fields URL-encoded ("a=1&b=two"), with the matching content type.
  static HttpRequestOptions postForm(std::string url, const std::vector<std::pair<std::string, std::string>>& fields,
                                     long timeoutSeconds);
};

// One exchange in flight or finished. The client fills it while it runs; callers read it once
// isDone() answers true (asking also moves every open exchange along). Main thread only.
class HttpRequest {
 public:
  explicit HttpRequest(HttpRequestOptions options) : options_(std::move(options)) {}

  bool isDone() const;
  // The HTTP status of the answer; 0 when none arrived.
  long responseCode() const { return responseCode_; }
  // Why the exchange failed at the transport level; empty when it reached an answer.
  const std::string& error() const { return error_; }
  bool isNetworkError() const { return !error_.empty(); }
  // A status of 400 or more.
  bool isHttpError() const { return responseCode_ >= 400; }
  const std::vector<std::uint8_t>& bytes() const { return body_; }
  std::string text() const { return std::string(body_.begin(), body_.end()); }
  // The length the server declared, when it declared one.
  std::optional<std::int64_t> contentLength() const { return contentLength_; }
  const HttpRequestOptions& options() const { return options_; }

  // Stops the exchange; it reads as done with the error "cancelled".
  void cancel();

 private:
  friend class HttpClient;

  HttpRequestOptions options_;
  HttpClient* client_ = nullptr;
  void* handle_ = nullptr;
  void* headerList_ = nullptr;
  bool done_ = false;
  long responseCode_ = 0;
  std::string error_;
  std::vector<std::uint8_t> body_;
  std::optional<std::int64_t> contentLength_;
  bool bodyTooLarge_ = false;
  char errorBuffer_[256] = {};
};

}  // namespace carom
