#include "platform/net/HttpRequest.h"

#include <curl/curl.h>

#include "platform/net/HttpClient.h"

namespace carom {
namespace {

std::string urlEncoded(const std::string& text) {
  char* escaped = curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size()));
  std::string result = escaped ? escaped : "";
  curl_free(escaped);
  return result;
}

}  // namespace

HttpRequestSpec HttpRequestSpec::get(std::string url, long timeoutSeconds) {
  HttpRequestSpec spec;
  spec.url = std::move(url);
  spec.timeoutSeconds = timeoutSeconds;
  return spec;
}

HttpRequestSpec HttpRequestSpec::postForm(std::string url,
                                          const std::vector<std::pair<std::string, std::string>>& fields,
                                          long timeoutSeconds) {
  HttpRequestSpec spec = get(std::move(url), timeoutSeconds);
  spec.method = HttpMethod::Post;
  for (const auto& [name, value] : fields) {
    if (!spec.body.empty()) spec.body += '&';
    spec.body += urlEncoded(name) + "=" + urlEncoded(value);
  }
  spec.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
  return spec;
}

bool HttpRequest::isDone() const {
  if (!done_ && client_) client_->poll();
  return done_;
}

void HttpRequest::cancel() {
  if (done_) return;
  if (client_) client_->cancel(*this);
}

}  // namespace carom
