#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/DownloadedTexture.h"

namespace carom {

// The social network's service as the game uses it: initialisation and app events, the login with
// permission lists and its access token, and graph requests (the app's score list, score posts,
// profile pictures). Every answer comes as a main-thread call on a later frame, never inside the
// call. Main thread only.
class SocialNetworkService {
 public:
  struct AccessToken {
    std::string userId;
    std::vector<std::string> permissions;
    // When it runs out, in UTC seconds since 1970.
    std::int64_t expiresUnix = 0;
    std::string text;
  };
  struct LoginResult {
    bool cancelled = false;
    std::string error;
  };
  // A graph answer: an error, or the result record as JSON text, and for a picture request the
  // picture.
  struct GraphAnswer {
    std::string error;
    std::string json;
    std::optional<DownloadedTexture> picture;
  };
  using Done = std::function<void()>;
  using LoginAnswer = std::function<void(const LoginResult& result)>;
  using GraphCallback = std::function<void(const GraphAnswer& answer)>;
  using EventParameters = std::vector<std::pair<std::string, std::string>>;

  virtual ~SocialNetworkService() = default;

  virtual bool isInitialized() const = 0;
  virtual void initialize(Done done) = 0;
  virtual void activateApp() = 0;
  virtual void logAppEvent(const std::string& name, const EventParameters& parameters) = 0;

  virtual bool isLoggedIn() const = 0;
  virtual std::optional<AccessToken> currentAccessToken() const = 0;
  virtual void logInWithReadPermissions(const std::vector<std::string>& permissions, LoginAnswer answer) = 0;
  virtual void logInWithPublishPermissions(const std::vector<std::string>& permissions, LoginAnswer answer) = 0;
  virtual void logOut() = 0;
  virtual void refreshCurrentAccessToken() = 0;

  // `path` as "/<id>/<edge>[?query]".
  virtual void graphGet(const std::string& path, GraphCallback answer) = 0;
  virtual void graphPost(const std::string& path, GraphCallback answer) = 0;

  // The service this build talks to (the local stand-in on the desktop), or the one a test put in
  // its place.
  static SocialNetworkService& current();
  // Null restores the build's own.
  static void replace(SocialNetworkService* service);
};

}  // namespace carom
