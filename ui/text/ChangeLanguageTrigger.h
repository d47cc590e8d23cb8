#pragma once

#include "platform/core/Component.h"
#include "ui/localization/Language.h"

namespace carom {

// A control that switches the game to its language, as the player's choice.
class ChangeLanguageTrigger : public Component {
 public:
  Language language = Language::English;

  void changeMyLanguage();
};

}  // namespace carom
