#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/boot/SingletonComponent.h"
#include "foundation/pause/IPauseable.h"
#include "foundation/state/StateDateText.h"

namespace carom {

// Asks once, at quiet moments, whether the game may send reminders, and after a yes rebuilds the
// whole schedule of local notifications every time the app goes to the background. The answer and
// the last prompt live in the state list "locln" (the flag word: bit 0 declined, bit 1 agreed; then
// the prompt's local date). A yes or a no is final; "maybe" only waits "minimum hours between
// notification prompts". Main thread only.
class LocalNotificationController : public SingletonComponent<LocalNotificationController>, public IPauseable {
 public:
  using Action = std::function<void()>;

  static constexpr const char* kStateKey = "locln";
  static constexpr const char* kPanelName = "LocalNotificationPermission";
  static constexpr const char* kMinimumHoursKey = "minimum hours between notification prompts";
  static constexpr const char* kLargeIcon = "android_notification_app_icon";
  static constexpr const char* kChannelDescription = "General game notifications";

  bool userDeclinedPermission = false;
  bool userAgreedToNotifications = false;
  // The device's local wall-clock time of the last prompt.
  StateDateTime lastPromptedDate{};

  // Reads "locln" and listens for pauses.
  void bootstrap();
  void tryShowPermissionPanel(Action completion);
  bool canShowPermissionPanel() const;
  void notificationPermissionWasGiven();
  void userDeclined();
  void saveState();
  // Cancels everything and schedules the notifications of this moment.
  void registerNotifications();
  // The come-back reminder texts: the current world's, then the generic ones, each list shuffled.
  std::vector<std::string> reminderTexts() const;

  void prepareForPause() override;
  void appDidReturnFromPause() override {}

 protected:
  void onDestroy() override;

 private:
  bool registeredForPauses_ = false;
};

}  // namespace carom
