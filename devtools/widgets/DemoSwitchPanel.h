#pragma once

#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class GameObject;
class RectTransform;
class Text;

// The demo notice: what the main menu shows for a screen this build does not have. Opened that
// way it offers only Continue; opened plainly it also offers the language choice.
class DemoSwitchPanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "DemoIntroPanel";
  static constexpr const char* kLanguagePanel = "LanguageSelect";

  // Where the card and its parts stand, with the language button and without it.
  struct Layout {
    float cardHeight = 0;
    float titleY = 0;
    float textY = 0;
    float continueY = 0;
  };
  static constexpr Layout kWithLanguage{1000, 360, 100, -360};
  // Continue takes the language button's place and the card closes up around it.
  static constexpr Layout kWithoutLanguage{820, 270, 10, -270};

  Ref<RectTransform> card;
  Ref<RectTransform> title;
  Ref<Text> demoText;
  Ref<GameObject> languageSelectButton;
  Ref<GameObject> continueButton;

  void setPanelContext(const std::any& context) override;
  void panelWillMoveIn() override;
  void continueWasPressed();
  void languageSelectWasPressed();

 private:
  void layOut(const Layout& layout);

  // Only for the opening it came with.
  bool unavailablePanel_ = false;
};

}  // namespace carom
