#pragma once

#include "engine/notifications/NotificationSubscription.h"
#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

// Sets the current language's font on a text element when enabled, waiting for the library's
// arrival when it has not come yet. It does not follow later language switches.
class LanguageFontSwapper : public Component {
 public:
  Ref<Text> textComponent;

  void updateFont();

 protected:
  void onEnable() override { updateFont(); }
  void onDisable() override;

 private:
  // Only while the library has not arrived.
  NotificationSubscription libraryLoaded_;
};

}  // namespace carom
