#pragma once

#include <functional>
#include <string>

namespace carom {

// The engine's social-platform sign-in of the local user. The answer to authenticate comes back as a
// main-thread call on a later frame. Main thread only.
class SocialSignIn {
 public:
  using Answer = std::function<void(bool success, const std::string& error)>;

  virtual ~SocialSignIn() = default;

  virtual bool localUserIsAuthenticated() const = 0;
  virtual void authenticateLocalUser(Answer answer) = 0;

  // The sign-in this build talks to (the local stand-in on the desktop).
  static SocialSignIn& current();
};

}  // namespace carom
