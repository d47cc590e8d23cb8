#pragma once

#include <memory>

#include "engine/collections/TypedObjectPool.h"
#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ui/localization/Language.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class Text;

// One language of the developer language picker; a press switches the game to it.
class DebugLanguageButton : public Component {
 public:
  Language assignedLanguage = Language::English;
  Ref<Text> buttonLabel;

  void configure(Language language);
  void buttonWasPressed();
};

// Developer panel ("DebugLanguageScreen"): one button per developer language of the localisation
// (the list is empty in this game) and the current language, kept fresh while the panel shows.
class DebugLanguageScreen : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "DebugLanguageScreen";

  Ref<DebugLanguageButton> templateButton;
  Ref<Text> currentLanguageLabel;
  bool isBooted = false;

 protected:
  // The panel stands in the scene before the texts have loaded: it fills itself as it shows.
  void panelWillMoveIn() override;
  void onEnable() override;
  void onDisable() override { languageUpdates_.reset(); }

 private:
  void refreshLabel();

  std::unique_ptr<TypedObjectPool<DebugLanguageButton>> buttonPool;
  NotificationSubscription languageUpdates_;
};

}  // namespace carom
