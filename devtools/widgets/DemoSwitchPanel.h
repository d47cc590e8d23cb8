#pragma once

#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class GameObject;
class Text;

// The demo notice: what the main menu shows for a screen this build does not have. Opened that
// way it offers only Continue; opened plainly it also offers the language choice.
class DemoSwitchPanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "DemoIntroPanel";
  static constexpr const char* kLanguagePanel = "LanguageSelect";

  Ref<Text> demoText;
  Ref<GameObject> languageSelectButton;
  Ref<GameObject> continueButton;

  void setPanelContext(const std::any& context) override;
  void panelWillMoveIn() override;
  void continueWasPressed();
  void languageSelectWasPressed();

 private:
  // Only for the opening it came with.
  bool unavailablePanel_ = false;
};

}  // namespace carom
