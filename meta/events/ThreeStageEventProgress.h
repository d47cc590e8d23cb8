#pragma once

#include <any>
#include <memory>
#include <vector>

#include "meta/events/ThreeStageCountdown.h"
#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class FreeGiftCrateButton;
class GameObject;
class Text;
class ThreeStageCollectButton;
class ThreeStageProgressBar;
class TimedEventMeta;

// Panel "ThreeStageEventProgress", after a won stage: fills the new stage into the bar and, after
// stage 1 or 2, has the player open that stage's chest; its reward joins the event's stage rewards
// in the slots. A stage's chest is claimed once, however often the panel opens. Main thread only.
class ThreeStageEventProgress : public PanelComponent {
 public:
  Ref<Text> titleLabel;
  Ref<Text> finishesInTimerText;
  Ref<ThreeStageProgressBar> progressBar;
  Ref<GameObject> stage1ChestClosed;
  Ref<GameObject> stage1ChestOpen;
  Ref<ThreeStageCollectButton> stage1ClaimPanel;
  Ref<GameObject> stage2ChestClosed;
  Ref<GameObject> stage2ChestOpen;
  Ref<ThreeStageCollectButton> stage2ClaimPanel;
  std::vector<Ref<FreeGiftCrateButton>> items;

  std::shared_ptr<TimedEventMeta> myEvent;
  int stageProgress = 0;
  int stageRewardsCollected = 0;
  bool canHitContinue = false;

  void setPanelContext(const std::any& context) override;
  void panelWillMoveIn() override;
  void panelDidMoveIn() override;
  void panelWillReShow() override;
  void panelWillMoveOut() override;
  void update() override;
  void continueDidPress();
  void cancelWasPressed();

 private:
  void installCloseHandler();
  void fillSlots();
  void setChests();
  void hidePopups();
  void afterFill();
  void claimStage(int stage);
  void stageClaimed(int stage, const std::string& reward);

  ThreeStageCountdown countdown_;
};

}  // namespace carom
