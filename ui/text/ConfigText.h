#pragma once

#include <any>
#include <string>

#include "engine/notifications/NotificationSubscription.h"
#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

// Shows a configuration value (the key lower-cased) in the current language's font. Secrets never
// stand in the configuration key store, so none can be shown this way.
class ConfigText : public Component {
 public:
  static constexpr const char* kRefreshNotification = "GameWillBeginNotification";

  std::string key = "game title";
  Ref<Text> myText;

  void updateText(const std::any& note = {});

 protected:
  void start() override;

 private:
  NotificationSubscription refresh_;
};

}  // namespace carom
