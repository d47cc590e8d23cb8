#pragma once

#include "platform/core/Component.h"

namespace carom {

// The small menu opened from the bottom bar's menu button; each button opens one panel.
class MainMenu : public Component {
 public:
  static constexpr const char* kPanelName = "MainMenu";
  // What the menu opens "DemoIntroPanel" with.
  struct DemoIntroContext {
    // The button pressed leads to a screen this build does not have.
    bool unavailablePanel = false;
  };

  void inventoryButtonWasPressed() { showDemoPanel(); }
  void achievementsButtonWasPressed() { showDemoPanel(); }
  void shopButtonWasPressed() { showDemoPanel(); }
  void stickersButtonWasPressed() { showDemoPanel(); }
  void craftingButtonWasPressed();
  void settingsButtonWasPressed();
  void navigateButtonWasPressed();

 private:
  static void showDemoPanel();
};

}  // namespace carom
