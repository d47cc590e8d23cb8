/*
 * Answers each sign-in on a later frame with a preset result, counting the attempts.
 */
#include "platform/services/LocalSocialSignIn.h"

#include "platform/core/MainThreadQueue.h"

namespace carom {

LocalSocialSignIn& LocalSocialSignIn::shared() {
  static LocalSocialSignIn signIn;
  return signIn;
}

void LocalSocialSignIn::authenticateLocalUser(Answer answer) {
  ++attempts_;
  // Read now, so a setSignInSucceeds call made before the answer arrives does not change it.
  const bool success = succeeds_;
  MainThreadQueue::post([this, success, answer = std::move(answer)] {
    signedIn_ = success;
    if (answer) answer(success, success ? std::string() : std::string(kRefusal));
  });
}

void LocalSocialSignIn::reset() {
  signedIn_ = false;
  succeeds_ = false;
  attempts_ = 0;
}

}  // namespace carom
