/*
 * Decides when the sign-in note may appear and carries out the player's answer. Yes subscribes to
 * the authentication notification, starts the sign-in and raises the wait panel; the notification
 * then either closes the note or leaves it up for another try. No stores the refusal in the device
 * preferences, where the display check finds it later. The caller's completion travels in the
 * panel context and runs once the panel has moved out, whichever answer closed it.
 */
#include "foundation/cloudsave/SignIntoGooglePanel.h"

#include <string>
#include <utility>

#include "engine/config/EnvironmentController.h"
#include "engine/notifications/NotificationServer.h"
#include "foundation/cloudsave/GPGSCloudSave.h"
#include "foundation/cloudsave/PlatformSpecificCloudSave.h"
#include "foundation/state/HighestLevels.h"
#include "platform/device/Preferences.h"
#include "ui/dialogs/PleaseWaitPanel.h"
#include "ui/panels/CloseButton.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

constexpr const char* kSignInDidComplete = "GPGSAuthenticationDidComplete";

}  // namespace

bool SignIntoGooglePanel::shouldShowSignIntoGooglePanel() {
  EnvironmentController& config = EnvironmentController::instance();
  if (!config.boolForKey("GPGS Cloud Prompt enabled", false)) return false;
  if (GPGSCloudSave::isAllowedToAuthenticateForGPGS()) return false;
  if (Preferences::device().getString(kDeclinedKey, "NO") == "YES") return false;
  // Reaching the minimum exactly is enough: with a minimum of 5, a highest level of 5 shows the
  // note and 4 does not.
  const int highest = HighestLevels::current().highestLevelCompleted();
  return highest >= config.intForKey("GPGS Cloud Prompt Minimum Level", 0);
}

void SignIntoGooglePanel::showSignIntoGooglePanel(std::function<void()> completion) {
  MenuController::showUI(kPanelName, Context{.complete = std::move(completion)});
}

void SignIntoGooglePanel::setPanelContext(const std::any& context) {
  const Context* given = contextAs<Context>(context);
  complete = given ? given->complete : nullptr;
}

void SignIntoGooglePanel::panelDidMoveOut() {
  // Emptied before it runs, so a second move-out, even one caused by the callback itself, cannot
  // run it again.
  if (const std::function<void()> action = std::exchange(complete, nullptr)) action();
  authenticated_.reset();
}

void SignIntoGooglePanel::yesWasPressed() {
  GPGSCloudSave::doNotAskPlayerToLogin(false);
  // Pressed again while waiting, the bus refuses the second registration (logged); the first stays.
  if (NotificationSubscription waiting = NotificationServer::instance().subscribe(
          gameObject(), kSignInDidComplete, [this] { authenticationComplete(); });
      waiting.active()) {
    authenticated_ = std::move(waiting);
  }
  // Must follow the subscription, or a sign-in that finishes during this call would go unheard.
  PlatformSpecificCloudSave::instance().reloginGPGS();
  PleaseWaitPanel::show();
}

void SignIntoGooglePanel::authenticationComplete() {
  // Ends the wait first, so that after a failure the next press of yes can register again.
  authenticated_.reset();
  PleaseWaitPanel::hide();
  // A failed sign-in has turned the automatic sign-in off again; the note stays for another try.
  if (!GPGSCloudSave::isAllowedToAuthenticateForGPGS()) return;
  pressClose();
  MenuController::clearToMain();
}

void SignIntoGooglePanel::noWasPressed() {
  GPGSCloudSave::doNotAskPlayerToLogin(true);
  Preferences::device().setString(kDeclinedKey, "YES");
  Preferences::device().save();
  pressClose();
}

void SignIntoGooglePanel::pressClose() {
  if (CloseButton* close = CloseButton::instance()) {
    close->closeButtonWasPressed();
  } else {
    MenuController::hideUI(kPanelName);
  }
}

}  // namespace carom
