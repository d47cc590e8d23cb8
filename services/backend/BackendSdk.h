#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Signal.h"

namespace carom {

class HttpRequest;

// One backend answer: its JSON body, and its errors (an object of field to code) when the backend
// refused the request or could not be reached.
struct BackendResponse {
  nlohmann::json body = nlohmann::json::object();
  nlohmann::json errors;

  bool hasErrors() const { return !errors.is_null(); }
  const nlohmann::json& scriptData() const;
};

// The engine side of the backend connection, on the scene object "GameSparks": it probes the
// service until it answers, keeps the session token of the logged-in player in memory, and sends
// JSON requests, all polled from the main thread each frame. A request that cannot reach the
// service takes the connection down; reconnect() probes again, no more often than a back-off allows.
// Plain HTTP is refused for any host but loopback, so a token never crosses a network in the clear.
class BackendSdk : public Component {
 public:
  static constexpr const char* kObjectName = "GameSparks";
  static constexpr long kRequestTimeoutSeconds = 15;
  static constexpr double kFirstRetrySeconds = 1.0;
  static constexpr double kLongestRetrySeconds = 30.0;
  static constexpr std::size_t kMaxAnswerBytes = 4u * 1024u * 1024u;

  using Answer = std::function<void(const BackendResponse& response)>;

  // Fires whenever the service comes up or goes down.
  Signal<bool> availabilityChanged;
  // The connection's own log lines.
  Signal<const std::string&> logMessage;

  // The service's address ("GameSparksUrl"), read when the component wakes.
  std::string serviceUrl;

  bool available() const { return available_; }
  bool authenticated() const { return !sessionToken_.empty(); }
  void setSessionToken(std::string token) { sessionToken_ = std::move(token); }

  // Probes the service now, or once the back-off after the last failed probe has passed.
  void reconnect();
  // Sends a request; `withSession` adds the player's token. The answer arrives on a later frame.
  void send(const std::string& path, const nlohmann::json& body, bool withSession, Answer answer);
  // Starts a URL-encoded form POST to a path of the service, named by the player's token, whose
  // answer the caller reads itself; none while nobody is logged in or the address is unsafe.
  std::shared_ptr<HttpRequest> postForm(const std::string& path,
                                        const std::vector<std::pair<std::string, std::string>>& fields,
                                        long timeoutSeconds);

 protected:
  void awake() override;
  void update() override;

 private:
  struct Pending {
    std::shared_ptr<HttpRequest> request;
    Answer answer;
    bool probe = false;
  };

  bool addressIsSafe() const;
  void startProbe();
  void finish(Pending& pending);
  void setAvailable(bool available);
  BackendResponse responseOf(const HttpRequest& request) const;
  void deliver(const Answer& answer, const BackendResponse& response);

  std::vector<Pending> pending_;
  std::string sessionToken_;
  bool available_ = false;
  bool probing_ = false;
  bool probeWanted_ = false;
  double retryDelay_ = kFirstRetrySeconds;
  double nextProbeAt_ = 0;
};

// The backend SDK's platform part beside BackendSdk: where the failures of answer handlers are
// reported.
class BackendSdkPlatform : public Component {
 public:
  std::function<void(const std::string& what)> exceptionReporter;
};

}  // namespace carom
