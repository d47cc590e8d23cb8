#pragma once

#include <string>

#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ui/localization/Language.h"

namespace carom {

class LocalizedUIText;

// The options' language row: the current language in its own name between two arrows that step
// through the languages the game ships, switching every shown text at once, as the player's own
// choice.
class LanguageChoice : public Component {
 public:
  Ref<LocalizedUIText> languageLabel;

  // The text key of a language's own name ("language_German").
  static std::string languageNameKey(Language language);

  void previousLanguageWasPressed() { step(-1); }
  void nextLanguageWasPressed() { step(1); }
  void updateDisplay();

 protected:
  void start() override;
  void onEnable() override { updateDisplay(); }

 private:
  void step(int by);

  NotificationSubscription languageChanged_;
};

}  // namespace carom
