/*
 * Runs HTTP transfers without threads of its own: send() checks the address, configures a curl
 * easy handle and adds it to the shared multi handle, and poll() advances the transfers and
 * collects those that ended. While a transfer runs, open_ co-owns its request, because curl holds
 * raw pointers into it. Finished, cancelled and abandoned transfers all end in complete(), which
 * needs the easy handle already removed from the multi handle, records the outcome and frees the
 * curl objects.
 */
#include "platform/net/HttpClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/net/LoopbackOnly.h"

namespace carom {
namespace {

struct CurlGlobal {
  CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
  ~CurlGlobal() { curl_global_cleanup(); }
};

// The static is fully built inside the first client's constructor, so it outlives the shared
// client and curl's global cleanup comes after that client's destructor.
void initCurlOnce() { static CurlGlobal global; }

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The address's host as curl reads it; empty when it cannot be read.
std::string hostOf(const std::string& url) {
  CURLU* parsed = curl_url();
  std::string host;
  char* part = nullptr;
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
    host = part;
  }
  curl_free(part);
  curl_url_cleanup(parsed);
  return host;
}

// Curl calls this with each resolved address before connecting, so a name that resolves elsewhere
// is stopped here too. For other address families the text stays empty, which is not a loopback
// host, and the socket is refused.
curl_socket_t openLoopbackSocket(void*, curlsocktype, curl_sockaddr* address) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address->family == AF_INET) {
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(&address->addr)->sin_addr, text, sizeof text);
  } else if (address->family == AF_INET6) {
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(&address->addr)->sin6_addr, text, sizeof text);
  }
  if (!LoopbackOnly::isLoopbackHost(text)) return CURL_SOCKET_BAD;
  return socket(address->family, address->socktype, address->protocol);
}

}  // namespace

// Appends under the request's bound; returning short aborts a larger body.
std::size_t HttpClient::receive(char* data, std::size_t size, std::size_t count, void* user) {
  auto* request = static_cast<HttpRequest*>(user);
  const std::size_t length = size * count;
  // The stored body never exceeds the bound, so this subtraction cannot wrap, whereas adding the
  // sizes could. With a bound of 10 and 8 bytes held, a chunk of 3 fails because 2 < 3. The flag
  // lets complete() name the real cause instead of curl's general write error.
  if (request->options_.maxBodyBytes - request->body_.size() < length) {
    request->bodyTooLarge_ = true;
    return 0;
  }
  request->body_.insert(request->body_.end(), data, data + length);
  return length;
}

HttpClient& HttpClient::shared() {
  static HttpClient client;
  return client;
}

HttpClient::HttpClient() {
  initCurlOnce();
  multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
  // Callers may still hold these requests. Completing them clears their client pointer, so a later
  // isDone() or cancel() does not reach a destroyed client.
  for (const auto& request : open_) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(request->handle_));
    request->error_ = "cancelled";
    complete(*request, CURLE_OK);
  }
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// The request gets no handle and no client, so isDone() answers without polling and cancel() does
// nothing.
void HttpClient::failAtOnce(HttpRequest& request, std::string reason) {
  request.error_ = std::move(reason);
  request.done_ = true;
}

std::shared_ptr<HttpRequest> HttpClient::send(HttpRequestOptions options) {
  auto request = std::make_shared<HttpRequest>(std::move(options));
  const std::string& url = request->options_.url;
  const bool https = startsWith(url, "https://");
  if (!https && !startsWith(url, "http://")) {
    failAtOnce(*request, "only http and https addresses are supported");
    return request;
  }
  if (request->options_.httpsOnly && !https) {
    failAtOnce(*request, "only https addresses are allowed here");
    return request;
  }

  // Tests the host as written, before curl can look up its name. An address that curl cannot parse
  // gives an empty host and is refused as well.
  if (LoopbackOnly::active() && !LoopbackOnly::isLoopbackHost(hostOf(url))) {
    failAtOnce(*request, LoopbackOnly::kRefusal);
    return request;
  }

  CURL* easy = curl_easy_init();
  request->handle_ = easy;
  request->client_ = this;
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  // Lets poll() get from a finished easy handle back to its request.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->errorBuffer_);
  // Keeps curl from using signals for its timeouts, which would affect the whole process.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, https ? "https" : "http,https");
  // A request that starts on https can never be redirected down to http, even without httpsOnly;
  // one that starts on http may move up to https.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, request->options_.httpsOnly || https ? "https" : "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caFile_.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, caFile_.c_str());
  // A negative timeout becomes 0, which curl takes as no limit.
  curl_easy_setopt(easy, CURLOPT_TIMEOUT, std::max(0L, request->options_.timeoutSeconds));
  // Ends the exchange early when the server declares too large a body; receive() enforces the
  // bound when no length is declared.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request->options_.maxBodyBytes));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpClient::receive);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
  // A redirect must not lead a confined process off this machine either.
  if (LoopbackOnly::active()) curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &openLoopbackSocket);

  switch (request->options_.method) {
    case HttpMethod::Get:
      break;
    case HttpMethod::Post:
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
      break;
    case HttpMethod::Put:
      // The POSTFIELDS option below makes curl perform a POST; this replaces only the method word
      // that is sent, here and for DELETE.
      curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
      break;
    case HttpMethod::Delete:
      curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
      break;
  }
  if (request->options_.method != HttpMethod::Get) {
    // Curl does not copy the body, so it must stay unchanged in the request until the exchange
    // ends. The explicit size lets it contain zero bytes.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request->options_.body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->options_.body.size()));
  }
  curl_slist* headers = nullptr;
  for (const auto& [name, value] : request->options_.headers) {
    headers = curl_slist_append(headers, (name + ": " + value).c_str());
  }
  // Curl keeps only the pointer to this list, so the request holds it until complete() frees it.
  request->headerList_ = headers;
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);

  curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
  // From here the exchange continues even if the caller drops its pointer.
  open_.push_back(request);
  return request;
}

void HttpClient::poll() {
  if (open_.empty()) return;
  CURLM* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  curl_multi_perform(multi, &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    HttpRequest* request = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
    // Read before the handle is removed, because removal invalidates the message.
    const int code = message->data.result;
    curl_multi_remove_handle(multi, message->easy_handle);
    // Keep the request alive until it is finished, then drop the client's hold.
    auto held = std::find_if(open_.begin(), open_.end(), [&](const auto& r) { return r.get() == request; });
    if (held == open_.end()) continue;
    std::shared_ptr<HttpRequest> keep = *held;
    open_.erase(held);
    complete(*keep, code);
  }
}

void HttpClient::finish(HttpRequest& request) {
  // isDone() does the polling that moves the exchange along; the wait inside only sleeps for up to
  // 50 ms, or less when a socket becomes ready.
  while (!request.isDone()) {
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, 50, nullptr);
  }
}

void HttpClient::finishAll() {
  poll();
  // A request with a timeout of 0 can hold this loop for as long as its server keeps the exchange
  // open.
  while (!open_.empty()) {
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, 50, nullptr);
    poll();
  }
}

// Reached through HttpRequest::cancel(), which has checked that the request is not done, so its
// handle is still live.
void HttpClient::cancel(HttpRequest& request) {
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(request.handle_));
  auto held = std::find_if(open_.begin(), open_.end(), [&](const auto& r) { return r.get() == &request; });
  // Keeps the request alive through complete() even if open_ held the last reference.
  std::shared_ptr<HttpRequest> keep;
  if (held != open_.end()) {
    keep = *held;
    open_.erase(held);
  }
  request.error_ = "cancelled";
  // CURLE_OK adds no transport error, so the "cancelled" text set above stays.
  complete(request, CURLE_OK);
}

void HttpClient::complete(HttpRequest& request, int curlCode) {
  CURL* easy = static_cast<CURL*>(request.handle_);
  // The handle must be queried before the cleanup further down destroys it.
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &request.responseCode_);
  curl_off_t declared = -1;
  // Curl reports -1 when the server declared no length, and contentLength_ then stays empty.
  if (curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared) == CURLE_OK && declared >= 0) {
    request.contentLength_ = declared;
  }
  // Covers both ways of exceeding the bound: bytes counted in receive() and a length curl
  // rejected. The partial body is dropped so that it can't pass for a whole one.
  if (request.bodyTooLarge_ || curlCode == CURLE_FILESIZE_EXCEEDED) {
    request.error_ = fmt::format("the body is larger than {} bytes", request.options_.maxBodyBytes);
    request.body_.clear();
  } else if (curlCode != CURLE_OK && request.error_.empty()) {
    // The error buffer holds details of this exchange; the general text for the code is used when
    // curl left the buffer empty.
    request.error_ =
        request.errorBuffer_[0] ? request.errorBuffer_ : curl_easy_strerror(static_cast<CURLcode>(curlCode));
  }
  curl_slist_free_all(static_cast<curl_slist*>(request.headerList_));
  curl_easy_cleanup(easy);
  request.headerList_ = nullptr;
  request.handle_ = nullptr;
  request.client_ = nullptr;
  request.done_ = true;
}

}  // namespace carom
