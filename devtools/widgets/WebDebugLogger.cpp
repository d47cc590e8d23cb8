/*
 * Sends the log file to a configured address as JSON. sendCurrentLog() reads the file, blanks
 * lines that mention a secret and wraps the text; sendLog() checks the build and then the address
 * before it starts the request. Callers of sendLog() with text of their own have to redact it
 * themselves.
 */
#include "devtools/widgets/WebDebugLogger.h"

#include <nlohmann/json.hpp>

#include <sstream>

#include "devtools/panels/DeveloperBuild.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/text/AsciiCase.h"
#include "platform/files/Files.h"
#include "platform/log/LogFile.h"
#include "platform/net/HttpClient.h"
#include "platform/net/LoopbackOnly.h"

namespace carom {
namespace {

constexpr const char* kLog = "[WebDebugLogger] ";

// A plain substring test on the lowered line, so it errs towards blanking: "Tokenizer ready" is
// caught by "token".
bool mentionsSecret(const std::string& line) {
  const std::string lower = AsciiCase::toLower(line);
  for (const char* word : {"token", "password", "secret", "apikey", "api key", "authorization"}) {
    if (lower.find(word) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

std::shared_ptr<HttpRequest> WebDebugLogger::sendLog(const std::string& url, const std::string& json) {
  if (!DeveloperBuild::isOn()) {
    KDebug::LogError(std::string(kLog) + "logs are only sent from a developer build");
    return nullptr;
  }
  if (!LoopbackOnly::isHttpsOrLoopbackHttp(url)) {
    KDebug::LogError(std::string(kLog) + "refusing the address (only https, or http to this machine): " + url);
    return nullptr;
  }
  HttpRequestOptions options;
  options.method = HttpMethod::Put;
  options.url = url;
  options.timeoutSeconds = kTimeoutSeconds;
  options.headers.emplace_back("Content-Type", "application/json");
  options.body = json;
  // Plain http gets past the check above only for this machine, so the https-only rule is lifted
  // just for that case.
  options.httpsOnly = url.starts_with("https://");
  return HttpClient::shared().send(std::move(options));
}

std::string WebDebugLogger::redacted(const std::string& text) {
  std::istringstream lines(text);
  std::string out;
  // The whole line is replaced, not just the word: "a", "Password: x", "b" becomes "a",
  // "[redacted]", "b". Every line ends in a newline, even if the last had none.
  for (std::string line; std::getline(lines, line);) out += (mentionsSecret(line) ? std::string("[redacted]") : line) + "\n";
  return out;
}

void WebDebugLogger::sendCurrentLog() {
  // A log that cannot be read is sent as an empty text.
  const std::string text = Files::readText(Files::dataFolder() / LogFile::kFileName).value_or("");
  const nlohmann::json document = {{"log", redacted(text)}};
  // Compact JSON. The replace handler swaps invalid UTF-8 in the log for a replacement character,
  // where the default would throw.
  sendLog(EnvironmentController::instance().stringForKey(kUrlKey),
                 document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace carom
