#pragma once

#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class GameObject;

// Panel "HeroesJourneyInfoPanel": explains the heroes journey before it opens, with a play button
// once the mode is open and a note of what opens it before that.
class HeroesJourneyInfoPanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "HeroesJourneyInfoPanel";

  Ref<GameObject> notOpenInfoPanel;
  Ref<GameObject> calloutInfoPanel;

  void panelWillMoveIn() override;
  void updatePanelState(bool isCallout);
  void playModeButtonWasPressed();
};

}  // namespace carom
