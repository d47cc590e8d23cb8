#pragma once

#include <string>

#include "engine/notifications/NotificationSubscription.h"
#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace carom {

// What the key-bound text components share: they follow "LanguageDidUpdateNotification" from their
// start to their destruction, refresh whenever enabled, and show a text in the current language's
// font, putting a wrapped right-to-left text's lines in order 0.1 s of game time later.
class LocalizedTextBase : public Component {
 public:
  static constexpr float kLineReversalDelay = 0.1f;

  std::string key = "game title";
  Ref<Text> myText;

  virtual void updateText() = 0;

 protected:
  void start() override;
  void onEnable() override;

  // Cancels a pending line reversal.
  void cancelPending();
  void show(std::string text);

 private:
  Routine reverseLinesLater(Ref<Text> element, std::string shown);

  NotificationSubscription languageChanged_;
};

}  // namespace carom
