#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class LifeDisplayBar;

// Panel "LastLifeAdPanel": before a level whose next heart is an advert heart, the player may watch a
// rewarded video to start the level on it. Opened with the level's LevelDetailContext.
class LastLifeAdPanel : public PanelComponent {
 public:
  static constexpr const char* kPanelName = "LastLifeAdPanel";
  static constexpr const char* kPlacement = "adPlacement_rewardedVideo_activateLastLife";
  static constexpr float kWaveDelay = 0.75f;

  Ref<LifeDisplayBar> lifeBar;
  int level = 0;
  std::string revision;
  std::string map;

  static void showLastLifeAdPanel(int levelNumber, const std::string& revision, const std::string& map);

  void setPanelContext(const std::any& context) override;
  void panelWillMoveIn() override;
  void panelDidMoveIn() override;
  void watchAdWasPressed();
  void cancelWasPressed();
  // The character's state, cross-faded as the panel moves in.
  const std::string& characterState() const { return characterState_; }

 private:
  void adWasCompleted();
  static void adFailed();

  std::string characterState_;
};

}  // namespace carom
