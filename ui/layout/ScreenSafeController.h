#pragma once

#include "engine/notifications/NotificationSubscription.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Screen.h"

namespace carom {

// Keeps its rectangle inside the screen's safe area, following every resolution change. With the
// simulated notch on, the insets are those of a notched phone instead of the device's.
class ScreenSafeController : public Component {
 public:
  static constexpr float kFakeNotchInset = 132.0f;
  static constexpr float kFakeHomeBarInset = 102.0f;
  static inline bool editorFakeIphoneX = false;

  float scale = 1.0f;
  Ref<RectTransform> myRect;

  // The device's safe-area insets in whole pixels (0 on the desktop).
  static SafeAreaInsets deviceInsets();
  // Shrinks the rectangle inside its parent by the insets, or with invert grows it beyond it.
  static void SetSafeArea(RectTransform& rectangle, bool invert);
  void forceiPhoneX();

 protected:
  void awake() override;
  void start() override;

 private:
  void fit();
  NotificationSubscription resolutionChanged_;
};

}  // namespace carom
