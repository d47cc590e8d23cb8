#pragma once

#include <memory>
#include <string>

namespace carom {

class HttpRequest;

// Sends logs from a developer build to a web endpoint (our backend's "/debug/log" unless the
// setting names another). Only https, or http to this machine, and only in a developer build; lines
// that may carry a secret are blanked first. Fire and forget: the outcome is not reported.
class WebDebugLogger {
 public:
  static constexpr const char* kUrlKey = "debug log url";
  static constexpr long kTimeoutSeconds = 30;

  // An HTTP PUT of the JSON text, as UTF-8, with "Content-Type: application/json". The exchange
  // runs on by itself; its handle is only for tests. None (logged) when the build or the address
  // does not allow it.
  static std::shared_ptr<HttpRequest> sendLog(const std::string& url, const std::string& json);
  // This run's log file, its secrets blanked, as {"log": text} to the configured address.
  static void sendCurrentLog();
  // The text with every line that mentions a token, password, secret or key blanked.
  static std::string redacted(const std::string& text);
};

}  // namespace carom
