#pragma once

#include <any>

#include "engine/notifications/NotificationSubscription.h"
#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

// A price or amount label: digits in the current language's font, which it follows across
// language switches so a switch to a language with other glyphs never leaves it in the old font.
class LocalizedUICurrency : public Component {
 public:
  Ref<Text> myText;

  void setCurrencyValue(long long amount);
  void updateText(const std::any& note = {});

 protected:
  void start() override;

 private:
  NotificationSubscription languageChanged_;
};

}  // namespace carom
