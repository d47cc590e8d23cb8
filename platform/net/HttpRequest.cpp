/*
 * Builds request options and passes a request's questions on to the client that runs it. The
 * client pointer is set only while the exchange is open, so a finished request no longer touches
 * the client.
 */
#include "platform/net/HttpRequest.h"

#include <curl/curl.h>

#include "platform/net/HttpClient.h"

namespace carom {
namespace {

std::string urlEncoded(const std::string& text) {
  char* escaped = curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size()));
  std::string result = escaped ? escaped : "";
  // The escaped text is allocated by curl and must be released by curl; curl_free accepts null.
  curl_free(escaped);
  return result;
}

}  // namespace

HttpRequestOptions HttpRequestOptions::get(std::string url, long timeoutSeconds) {
  HttpRequestOptions options;
  options.url = std::move(url);
  options.timeoutSeconds = timeoutSeconds;
  return options;
}

HttpRequestOptions HttpRequestOptions::postForm(std::string url,
                                                const std::vector<std::pair<std::string, std::string>>& fields,
                                                long timeoutSeconds) {
  HttpRequestOptions options = get(std::move(url), timeoutSeconds);
  options.method = HttpMethod::Post;
  // Names and values are escaped before joining, so an "&" or "=" inside them cannot split a
  // field: ("a", "1") and ("b", "x y") give "a=1&b=x%20y".
  for (const auto& [name, value] : fields) {
    if (!options.body.empty()) options.body += '&';
    options.body += urlEncoded(name) + "=" + urlEncoded(value);
  }
  options.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
  return options;
}

bool HttpRequest::isDone() const {
  // Polling may finish other open requests besides this one.
  if (!done_ && client_) client_->poll();
  return done_;
}

void HttpRequest::cancel() {
  if (done_) return;
  if (client_) client_->cancel(*this);
}

}  // namespace carom
