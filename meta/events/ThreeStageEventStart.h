#pragma once

#include <any>
#include <memory>

#include "meta/events/ThreeStageCountdown.h"
#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class GameObject;

class Text;
class ThreeStageProgressBar;
class TimedEventMeta;

// Panel "ThreeStageEventStart": the start of a three-stage event's next stage. Play marks the run
// dirty (a quit inside the level loses it) and starts the stage's level on the event's map.
// Main thread only.
class ThreeStageEventStart : public PanelComponent {
 public:
  static constexpr const char* kDiscoEffects = "turnOnDiscoPartyEffects";

  Ref<ThreeStageProgressBar> progressBar;
  Ref<Text> titleLabel;
  Ref<Text> finishesInTimerText;
  // The boost toggles, filled by the level screens.
  Ref<GameObject> startWithBoostParent;
  std::shared_ptr<TimedEventMeta> myEvent;

  void setPanelContext(const std::any& context) override;
  void panelWillMoveIn() override;
  void panelDidMoveIn() override;
  void panelWillReShow() override;
  void panelWillMoveOut() override;
  void update() override;
  void playDidPress();
  void cancelWasPressed();

 private:
  void installCloseHandler();

  ThreeStageCountdown countdown_;
};

}  // namespace carom
