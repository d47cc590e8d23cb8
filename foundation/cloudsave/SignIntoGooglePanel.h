#pragma once

#include <any>
#include <functional>

#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Component.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

// The note "GPGSCloudSaveNote" that invites a signed-out player to sign in to the saved-games
// service so the game is saved to the cloud. "Yes" starts a sign-in behind the please-wait panel
// and closes the note once it succeeds; "no" turns the automatic sign-in off and never asks again.
class SignIntoGooglePanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "GPGSCloudSaveNote";
  static constexpr const char* kDeclinedKey = "google_play_declined_cloud_save";
  struct Context {
    // Runs once the note has left; may be empty.
    std::function<void()> complete{};
  };

  // Runs once the note has left; may be empty.
  std::function<void()> complete;

  static bool shouldShowSignIntoGooglePanel();
  static void showSignIntoGooglePanel(std::function<void()> completion);

  void yesWasPressed();
  void authenticationComplete();
  void noWasPressed();

 private:
  void setPanelContext(const std::any& context) override;
  void panelDidMoveOut() override;
  void pressClose();

  // While a sign-in started here is under way.
  NotificationSubscription authenticated_;
};

}  // namespace carom
