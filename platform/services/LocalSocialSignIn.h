#pragma once

#include "platform/services/SocialSignIn.h"

namespace carom {

// The desktop stand-in: nobody is signed in and a sign-in is refused, unless a test or tool says a
// sign-in should succeed. The answer is posted to the main-thread queue, so it arrives next frame.
class LocalSocialSignIn : public SocialSignIn {
 public:
  static constexpr const char* kRefusal = "no social platform on this device";

  static LocalSocialSignIn& shared();

  bool localUserIsAuthenticated() const override { return signedIn_; }
  void authenticateLocalUser(Answer answer) override;

  // Whether the next sign-ins succeed.
  void setSignInSucceeds(bool succeeds) { succeeds_ = succeeds; }
  void signOut() { signedIn_ = false; }
  int attempts() const { return attempts_; }
  void reset();

 private:
  bool signedIn_ = false;
  bool succeeds_ = false;
  int attempts_ = 0;
};

}  // namespace carom
