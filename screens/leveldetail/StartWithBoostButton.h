#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class GameObject;
class Image;
class LevelMeta;
class Text;

// One start-of-level boost toggle on the level detail screen: shown with the count held and a
// marker when the level recommends the boost, hidden while the boost is locked. A press flips it
// when a boost is held; with none it opens the buy panel, and a boost bought there switches the
// toggle on when the screen shows again.
class StartWithBoostButton : public PanelComponent {
 public:
  std::string boostType;
  Ref<Text> countLabel;
  Ref<GameObject> recommendedMarker;
  Ref<GameObject> onMarker;

  // Shows the toggle for the level (no level: no marker); answers whether the boost is unlocked.
  static constexpr float kToggleAgainDelay = 0.125f;

  bool hasTriggeredAPurchasePanel = false;

  bool boostrap(const LevelMeta* level);
  void updateOnPanelReshow();
  void powerupButtonWasPressed();
  void panelWillMoveOut() { hasTriggeredAPurchasePanel = false; }
  bool isOn() const { return isOn_; }

 private:
  void showState();
  // A boost bought from the panel this toggle opened switches the toggle on.
  void checkToToggleOnAgain();

  bool isOn_ = false;
};

}  // namespace carom
