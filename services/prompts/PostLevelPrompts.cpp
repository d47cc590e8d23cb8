/*
 * Gives the success screen default answers: the yes-or-no questions return false, and the methods
 * that take a completion pass it on or run it. The caller's flow continues from that completion,
 * so an override must run it too.
 */
#include "services/prompts/PostLevelPrompts.h"

#include <utility>

#include "services/adverts/Adverts.h"
#include "ui/audio/SoundController.h"

namespace carom {
namespace {

constexpr const char* kName = "PostLevelPrompts";

// An empty completion is allowed; calling an empty std::function would throw.
void runNow(const PostLevelPrompts::Action& completion) {
  if (completion) completion();
}

}  // namespace

void PostLevelPrompts::tryShowPermissionPanel(Action completion) { runNow(completion); }
bool PostLevelPrompts::canShowRatePanelAfterLevelWin(int) { return false; }
void PostLevelPrompts::showRateMe() { standingIn(kName); }
bool PostLevelPrompts::shouldShowSignIntoGooglePanel() { return false; }
void PostLevelPrompts::showSignIntoGooglePanel() { standingIn(kName); }

void PostLevelPrompts::showInterstitial(const std::string& placement, Action completion) {
  // The advert's bool result is ignored, so the way back continues whatever it reports. The
  // completion is moved into the callback to stay alive until then.
  Adverts::current().showInterstitial(placement, [completion = std::move(completion)](bool) { runNow(completion); });
}

void PostLevelPrompts::awardDailyChallengeLoot(Action completion) {
  standingIn(kName);
  runNow(completion);
}

void PostLevelPrompts::tryActivateSpecialWumbleBallOffer() { standingIn(kName); }
bool PostLevelPrompts::shareIsSupported() { return false; }
void PostLevelPrompts::showHighScoreShare(int, int) { standingIn(kName); }
void PostLevelPrompts::stopCompoundEvent(const std::string& key) { SoundController::stopCompoundEvent(key); }

}  // namespace carom
