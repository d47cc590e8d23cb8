#pragma once

#include <any>

#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class GameObject;
class Text;

// The one-time introduction of the events: first as coming soon, with the level they open at, then
// as open, which arms the map screen's lesson on the events button. Panel
// "EventModeIntroductionPanel", opened with the coming-soon flag as its context. Main thread only.
class EventModeIntroductionPanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "EventModeIntroductionPanel";
  static constexpr const char* kEventButtonLesson = "eventButtonTutorialNeedsToBeShown";

  Ref<GameObject> comingSoonHeaderParent;
  Ref<GameObject> unlockedHeaderParent;
  Ref<Text> bannerLabel;
  Ref<Text> infoLabel;
  bool isComingSoonMode = true;

  static void ShowIntroPanel(bool comingSoon);
  static void showIntroUnlockSoon() { ShowIntroPanel(true); }
  static void showIntroNowUnlocked() { ShowIntroPanel(false); }
  void mapButtonWasPressed();

  void setPanelContext(const std::any& context) override;
  void panelWillMoveIn() override;
};

}  // namespace carom
