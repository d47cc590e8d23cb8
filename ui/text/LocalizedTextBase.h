#pragma once

#include <string>

#include "engine/notifications/NotificationSubscription.h"
#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

// What the key-bound text components share: they follow "LanguageDidUpdateNotification" from their
// start to their destruction, refresh whenever enabled, and show a text in the current language's
// font.
class LocalizedTextBase : public Component {
 public:
  std::string key = "game title";
  Ref<Text> myText;

  virtual void updateText() = 0;

 protected:
  void start() override;
  void onEnable() override;

  void show(std::string text);

 private:
  NotificationSubscription languageChanged_;
};

}  // namespace carom
