/*
 * Keeps HTTP requests to the backend in pending_ and settles them on the main thread. startProbe()
 * and send() add entries, update() polls and takes out the finished ones, and finish() turns each
 * into a change of connection state, a response for its handler, or both. reconnect() starts a
 * probe or, before nextProbeAt_, leaves it to update(). postForm() stays outside this list, so its
 * caller follows the request itself.
 */
#include "services/backend/BackendSdk.h"

#include <algorithm>

#include "engine/config/EnvironmentController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/net/HttpClient.h"
#include "platform/net/LoopbackOnly.h"

namespace carom {
namespace {

using nlohmann::json;

constexpr const char* kUrlKey = "GameSparksUrl";
constexpr const char* kDefaultUrl = "http://127.0.0.1:8421";

std::string hostOf(std::string_view url, std::string_view scheme) {
  std::string_view rest = url.substr(scheme.size());
  if (rest.starts_with("[")) return std::string(rest.substr(1, rest.find(']') - 1));
  return std::string(rest.substr(0, rest.find_first_of(":/")));
}

}  // namespace

const json& BackendResponse::scriptData() const {
  static const json kEmpty = json::object();
  const auto it = body.find("scriptData");
  return it != body.end() && it->is_object() ? *it : kEmpty;
}

void BackendSdk::awake() {
  serviceUrl = EnvironmentController::instance().stringForKey(kUrlKey, kDefaultUrl);
  while (serviceUrl.ends_with('/')) serviceUrl.pop_back();
  reconnect();
}

bool BackendSdk::addressIsSafe() const {
  if (serviceUrl.starts_with("https://")) return true;
  return serviceUrl.starts_with("http://") && LoopbackOnly::isLoopbackHost(hostOf(serviceUrl, "http://"));
}

void BackendSdk::reconnect() {
  if (probing_ || available_) return;
  probeWanted_ = true;
  if (Time::realtimeSinceStartup() >= nextProbeAt_) startProbe();
}

void BackendSdk::startProbe() {
  probeWanted_ = false;
  // No request goes out, so probing_ stays false, and the next try needs another reconnect() and a
  // wait of 30 seconds.
  if (!addressIsSafe()) {
    logMessage.emit("refusing the service address (plain HTTP beyond loopback): " + serviceUrl);
    nextProbeAt_ = Time::realtimeSinceStartup() + kLongestRetrySeconds;
    return;
  }
  probing_ = true;
  HttpRequestOptions options = HttpRequestOptions::get(serviceUrl + "/health", kRequestTimeoutSeconds);
  options.maxBodyBytes = 1024;
  pending_.push_back({HttpClient::shared().send(std::move(options)), nullptr, true});
}

void BackendSdk::send(const std::string& path, const json& body, bool withSession, Answer answer) {
  HttpRequestOptions options;
  options.method = HttpMethod::Post;
  options.url = serviceUrl + path;
  options.timeoutSeconds = kRequestTimeoutSeconds;
  options.maxBodyBytes = kMaxAnswerBytes;
  options.headers.emplace_back("Content-Type", "application/json");
  if (withSession && !sessionToken_.empty()) options.headers.emplace_back("Authorization", "Bearer " + sessionToken_);
  // Invalid UTF-8 in a string is replaced here instead of making dump() throw.
  options.body = body.dump(-1, ' ', false, json::error_handler_t::replace);
  if (!addressIsSafe()) {
    BackendResponse refused;
    refused.errors = {{"connection", "UNSAFE_ADDRESS"}};
    // An entry without a request counts as finished on the next update(), so a refusal also
    // arrives after send() has returned. The wrapper ignores the empty response from finish() and
    // passes on the refused one.
    pending_.push_back({nullptr, [answer, refused](const BackendResponse&) {
                          if (answer) answer(refused);
                        }});
    return;
  }
  pending_.push_back({HttpClient::shared().send(std::move(options)), std::move(answer)});
}

std::shared_ptr<HttpRequest> BackendSdk::postForm(const std::string& path,
                                                  const std::vector<std::pair<std::string, std::string>>& fields,
                                                  long timeoutSeconds) {
  if (sessionToken_.empty() || !addressIsSafe()) return nullptr;
  HttpRequestOptions options = HttpRequestOptions::postForm(serviceUrl + path, fields, timeoutSeconds);
  options.maxBodyBytes = kMaxAnswerBytes;
  options.headers.emplace_back("Authorization", "Bearer " + sessionToken_);
  return HttpClient::shared().send(std::move(options));
}

void BackendSdk::update() {
  if (probeWanted_ && !probing_ && Time::realtimeSinceStartup() >= nextProbeAt_) startProbe();
  if (pending_.empty()) return;
  HttpClient::shared().poll();
  // Answers may send new requests: take the finished ones out first.
  std::vector<Pending> finished;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (!it->request || it->request->isDone()) {
      finished.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (Pending& done : finished) finish(done);
}

// An "error" in the body wins over the HTTP status: a 400 with {"error":"LOWER_TIER"} gives that
// same object, a 500 without one gives {"status":500}. A body that is not a JSON object is an
// error even with status 200.
BackendResponse BackendSdk::responseOf(const HttpRequest& request) const {
  BackendResponse response;
  if (request.isNetworkError()) {
    response.errors = {{"connection", "UNREACHABLE"}};
    return response;
  }
  json body = json::parse(request.text(), nullptr, false);
  const bool readable = body.is_object();
  if (readable) response.body = std::move(body);
  const auto error = response.body.find("error");
  if (error != response.body.end()) {
    response.errors = error->is_object() ? *error : json{{"error", *error}};
  } else if (request.isHttpError() || !readable) {
    response.errors = {{"status", request.responseCode()}};
  }
  return response;
}

void BackendSdk::finish(Pending& pending) {
  if (pending.probe) {
    probing_ = false;
    const bool up = !pending.request->isNetworkError() && pending.request->responseCode() == 200;
    if (up) {
      retryDelay_ = kFirstRetrySeconds;
    } else {
      nextProbeAt_ = Time::realtimeSinceStartup() + retryDelay_;
      // Failed probes in a row are followed by waits of 1, 2, 4, 8, 16 and then 30 seconds.
      retryDelay_ = std::min(retryDelay_ * 2, kLongestRetrySeconds);
    }
    setAvailable(up);
    // A probe starts only while available_ is false, so setAvailable(false) stays silent here.
    // This emit is what makes the controller's listener call reconnect() again; without it probing
    // would end after one failure.
    if (!up) availabilityChanged.emit(false);
    return;
  }
  if (!pending.request) return deliver(pending.answer, {});
  const BackendResponse response = responseOf(*pending.request);
  if (pending.request->isNetworkError()) {
    logMessage.emit("lost the connection: " + pending.request->error());
    setAvailable(false);
  } else if (pending.request->responseCode() == 401) {
    // The service no longer knows the session: the player is logged out.
    sessionToken_.clear();
  }
  // The state is updated before the handler runs, so available() and authenticated() already
  // reflect this answer there.
  deliver(pending.answer, response);
}

void BackendSdk::setAvailable(bool available) {
  if (available == available_) return;
  available_ = available;
  availabilityChanged.emit(available);
}

void BackendSdk::deliver(const Answer& answer, const BackendResponse& response) {
  if (!answer) return;
  // One throwing handler must not keep update() from finishing the other entries it has taken out
  // of pending_.
  try {
    answer(response);
  } catch (const std::exception& failure) {
    if (auto* platform = getComponent<BackendSdkPlatform>(); platform && platform->exceptionReporter) {
      platform->exceptionReporter(failure.what());
    }
  }
}

}  // namespace carom
