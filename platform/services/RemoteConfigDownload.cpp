/*
 * Fetches one https document into memory with libcurl and reports a failure as text. get() refuses
 * other schemes, starts the library once, then blocks in the transfer while collect() gathers the
 * body. Size, transfer and status are judged in that order.
 */
#include "platform/services/RemoteConfigDownload.h"

#include <curl/curl.h>

#include <memory>

namespace carom {
namespace {

struct Body {
  std::string text;
  bool overflow = false;
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
  auto* body = static_cast<Body*>(user);
  const std::size_t bytes = size * count;
  // Tested before appending, so the text never exceeds the cap. Returning 0 for a non-empty chunk
  // makes curl abort the transfer.
  if (body->text.size() + bytes > RemoteConfigDownload::kMaxBodyBytes) {
    body->overflow = true;
    return 0;
  }
  body->text.append(data, bytes);
  return bytes;
}

}  // namespace

bool RemoteConfigDownload::isHttps(std::string_view url) {
  constexpr std::string_view scheme = "https://";
  if (url.size() <= scheme.size()) return false;
  for (std::size_t i = 0; i < scheme.size(); ++i) {
    const char c = url[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != scheme[i]) return false;
  }
  return true;
}

std::optional<std::string> RemoteConfigDownload::get(std::string_view url, std::string& failure) {
  if (!isHttps(url)) {
    failure = "only https addresses are accepted";
    return std::nullopt;
  }
  // A static local is initialised once even when threads arrive together; later calls reuse the
  // first outcome, a failure included.
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!initialised) {
    failure = "the network library did not start";
    return std::nullopt;
  }
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) {
    failure = "no network handle";
    return std::nullopt;
  }
  // curl needs a null-terminated string, which a string_view does not promise.
  const std::string address(url);
  Body body;
  char errorText[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl.get(), CURLOPT_URL, address.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl.get(), CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_MAXREDIRS, 3L);
  curl_easy_setopt(curl.get(), CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, kTimeoutSeconds);
  // Keeps curl from using signals for timeouts, which matters on worker threads.
  curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, errorText);

  const CURLcode result = curl_easy_perform(curl.get());
  // Comes before the result check because the abort by collect() also makes result a write error,
  // whose text would hide the cause.
  if (body.overflow) {
    failure = "the answer is larger than allowed";
    return std::nullopt;
  }
  if (result != CURLE_OK) {
    failure = errorText[0] != '\0' ? errorText : curl_easy_strerror(result);
    return std::nullopt;
  }
  long status = 0;
  curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
  if (status != 200) {
    failure = "status " + std::to_string(status);
    return std::nullopt;
  }
  return std::move(body.text);
}

}  // namespace carom
