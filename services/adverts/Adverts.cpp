/*
 * Default answers for when no advert network is installed: each call goes to standingIn first, and
 * the queries then say no.
 */
#include "services/adverts/Adverts.h"

namespace carom {
namespace {

constexpr const char* kName = "Adverts";

}  // namespace

bool Adverts::adPlacementIsAvailable(const std::string&) {
  standingIn(kName);
  return false;
}

bool Adverts::isVideoAdAvailable() {
  standingIn(kName);
  return false;
}

// The reward callback is dropped unused. onFail runs before this returns, so the caller must be
// ready for it.
void Adverts::showVideoAdWithWait(const std::string&, std::function<void()> onFail, Reward) {
  standingIn(kName);
  if (onFail) onFail();
}

void Adverts::showInterstitial(const std::string&, Completion completion) {
  standingIn(kName);
  if (completion) completion(false);
}

bool Adverts::shouldShowRefillLifeAdOffer() {
  standingIn(kName);
  return false;
}

void Adverts::markRefillLifeAdSeen() { standingIn(kName); }

bool Adverts::shouldShowEarnCoinsAdOffer() {
  standingIn(kName);
  return false;
}

}  // namespace carom
