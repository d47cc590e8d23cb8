/*
 * Turns logins, score posts and board reads into JSON POST requests to one backend whose address
 * all instances share. Requests go through post(), which checks the address and the session,
 * sends, and then polls the exchange through the main-thread queue until it has ended. The
 * caller's callback gets its result from the parsed JSON object, or a failure value when there is
 * none. logIn has to succeed before a score or board request, since its session token goes into
 * their Authorization header.
 */
#include "platform/services/LocalServiceBackend.h"

#include <memory>
#include <random>

#include "platform/core/MainThreadQueue.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/LoopbackOnly.h"

namespace carom {
namespace {

std::string& sharedBackendUrl() {
  static std::string url;
  return url;
}

std::function<std::string()>& backendUrlSource() {
  static std::function<std::string()> source;
  return source;
}

bool standInAddressIsSafe(const std::string& address) {
  if (address.starts_with("https://")) return true;
  constexpr std::string_view kPlain = "http://";
  if (!address.starts_with(kPlain)) return false;
  std::string_view host = std::string_view(address).substr(kPlain.size());
  host = host.substr(0, host.find('/'));
  if (host.starts_with('[')) {
    // A bracketed IPv6 host has colons of its own, so it ends at the bracket and not at the first
    // colon: in "[::1]:8080" the ']' is at index 4, and 3 characters from index 1 give "::1".
    host = host.substr(1, host.find(']') == std::string_view::npos ? host.size() : host.find(']') - 1);
  } else {
    host = host.substr(0, host.find(':'));
  }
  return LoopbackOnly::isLoopbackHost(host);
}

// Checks the exchange once a frame until it has ended.
void whenExchangeEnds(std::shared_ptr<HttpRequest> request, std::function<void(const HttpRequest&)> done) {
  // The lambda is mutable because each round moves the request and the callback on into the next
  // post; const captures would be copied instead.
  MainThreadQueue::post([request = std::move(request), done = std::move(done)]() mutable {
    if (!request->isDone()) return whenExchangeEnds(std::move(request), std::move(done));
    done(*request);
  });
}

// 32 hex digits of 4 bits make 128 random bits. credential() tests for this length, so the two
// must change together.
std::string newStandInCredential(const std::string& prefix) {
  std::random_device device;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text = prefix;
  for (int i = 0; i < 32; ++i) text.push_back(kHex[device() % 16]);
  return text;
}

std::string rowText(const nlohmann::json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::int64_t rowInteger(const nlohmann::json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

}  // namespace

void LocalServiceBackend::setUrl(std::string url) {
  // A source left in place would win over the new address in url().
  backendUrlSource() = nullptr;
  sharedBackendUrl() = std::move(url);
}

void LocalServiceBackend::setUrlSource(std::function<std::string()> source) { backendUrlSource() = std::move(source); }

std::string LocalServiceBackend::url() {
  std::string address = backendUrlSource() ? backendUrlSource()() : sharedBackendUrl();
  while (address.ends_with('/')) address.pop_back();
  return address;
}

LocalServiceBackend::LocalServiceBackend(std::string credentialFile, std::string prefix)
    : credentialFile_(std::move(credentialFile)), prefix_(std::move(prefix)) {}

std::optional<std::string> LocalServiceBackend::credential() {
  const std::filesystem::path path = Files::dataFolder() / credentialFile_;
  if (const std::optional<std::string> kept = Files::exists(path) ? Files::readText(path) : std::nullopt) {
    // Only the prefix and the length are tested: with "social-" a kept text must have 7 + 32 = 39
    // characters. Anything else is overwritten by a new credential, which then goes out as a
    // different deviceId.
    if (kept->size() == prefix_.size() + 32 && kept->starts_with(prefix_)) return kept;
  }
  const std::string made = newStandInCredential(prefix_);
  // A credential that cannot be stored is not used, since the next start would make another one
  // and log in as a different device.
  if (!Files::createFolder(Files::dataFolder()) || !Files::replaceText(path, made)) {
    Log::warning("[LocalServiceBackend] could not keep the stand-in account's credential in " + path.string());
    return std::nullopt;
  }
  return made;
}

void LocalServiceBackend::post(const std::string& path, const nlohmann::json& body, bool withSession,
                               BodyAnswer answer) {
  const std::string base = url();
  const std::string address = base + path;
  if (base.empty() || !standInAddressIsSafe(address) || (withSession && !account_)) {
    if (!base.empty() && !standInAddressIsSafe(address))
      Log::warning("[LocalServiceBackend] refusing the address (plain HTTP beyond loopback)");
    // Even a refusal is answered through the queue, so callers see one order of events: post
    // returns first, the answer follows.
    MainThreadQueue::post([answer = std::move(answer)] { answer(std::nullopt); });
    return;
  }
  HttpRequestOptions options;
  options.method = HttpMethod::Post;
  options.url = address;
  options.timeoutSeconds = kTimeoutSeconds;
  options.body = body.dump();
  options.maxBodyBytes = 1024 * 1024;
  options.headers.emplace_back("Content-Type", "application/json");
  if (withSession) options.headers.emplace_back("Authorization", "Bearer " + account_->sessionToken);
  whenExchangeEnds(HttpClient::shared().send(std::move(options)),
                   [answer = std::move(answer)](const HttpRequest& request) {
                     if (request.isNetworkError() || request.isHttpError()) return answer(std::nullopt);
                     // With exceptions off, malformed text gives a discarded value, which is not
                     // an object and so fails the next test.
                     nlohmann::json parsed = nlohmann::json::parse(request.text(), nullptr, false);
                     if (!parsed.is_object()) return answer(std::nullopt);
                     answer(std::move(parsed));
                   });
}

void LocalServiceBackend::logIn(LoginAnswer answer) {
  const std::optional<std::string> secret = credential();
  if (!secret) {
    MainThreadQueue::post([answer = std::move(answer)] { answer(std::nullopt); });
    return;
  }
  post("/auth/device", {{"deviceId", *secret}}, false,
       [this, answer = std::move(answer)](const std::optional<nlohmann::json>& body) {
         // account_ is set before the callback runs, so the callback can already send requests
         // with the session. A failed login also drops an earlier account. The lambda holds a bare
         // this, so the object has to outlive the exchange.
         if (body && !rowText(*body, "authToken").empty() && !rowText(*body, "userId").empty()) {
           account_ = Account{rowText(*body, "userId"), rowText(*body, "displayName"), rowText(*body, "authToken")};
         } else {
           account_.reset();
         }
         answer(account_);
       });
}

void LocalServiceBackend::postScore(const std::string& board, std::int64_t score, std::function<void(bool ok)> answer) {
  post("/event", {{"eventKey", "PSE"}, {"BOARD", board}, {"SCORE", score}}, true,
       [answer = std::move(answer)](const std::optional<nlohmann::json>& body) { answer(body.has_value()); });
}

void LocalServiceBackend::readBoard(const std::string& board,
                                    std::function<void(const std::optional<std::vector<Row>>& rows)> answer) {
  post("/leaderboard/data", {{"leaderboardShortCode", "PSL." + board}, {"entryCount", kRowsRead}}, true,
       [answer = std::move(answer)](const std::optional<nlohmann::json>& body) {
         const auto data = body ? body->find("data") : nlohmann::json::const_iterator();
         if (!body || data == body->end() || !data->is_array()) return answer(std::nullopt);
         std::vector<Row> rows;
         for (const nlohmann::json& entry : *data) {
           // Entries that are not objects are skipped, while an object lacking a field still gives
           // a row, with 0 or empty text there.
           if (!entry.is_object()) continue;
           rows.push_back({rowInteger(entry, "rank"), rowText(entry, "userId"), rowText(entry, "userName"),
                           rowInteger(entry, "SCORE")});
         }
         answer(rows);
       });
}

}  // namespace carom
