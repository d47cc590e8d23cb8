#pragma once

#include <memory>
#include <vector>

#include "engine/collections/TypedObjectPool.h"
#include "meta/heroes/HeroesJourneyLevelButton.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace carom {

class BasicFillImageRectangle;
class Button;
class GameObject;
class LayoutElement;
class RectTransform;
class Text;
class Transform;
class WorldMeta;

// The row height for worlds of one level count.
struct WorldFrameSizeConfig {
  int levelCount = 0;
  float frameHeight = 0.0f;
};

// One released world on the heroes journey screen: its name, the stars won in it with a bar that
// fills as new ones come, its level buttons while it is not yet won with every star, and then its
// one-time prize.
class HeroesJourneyWorldFrame : public Component {
 public:
  using ButtonPool = TypedObjectPool<HeroesJourneyLevelButton>;
  static constexpr const char* kLog = "[HeroesJourneyWorldFrame] ";

  Ref<RectTransform> frameRect;
  Ref<Transform> buttonParent;
  Ref<Text> worldNameLabel;
  Ref<GameObject> worldButtons;
  Ref<GameObject> progressDisplayParent;
  Ref<Text> starProgressLabel;
  Ref<BasicFillImageRectangle> starProgressSlider;
  Ref<GameObject> progressCompleteParent;
  Ref<Button> claimButton;
  Ref<Text> completionLabel;
  Ref<LayoutElement> frameLayout;
  float worldCompletedHeight = 675.0f;
  std::vector<WorldFrameSizeConfig> frameSizeConfigs;

  bool bootstrapped = false;
  bool isFirstProgressUpdate = true;
  float starsEarnedPrevious = 0.0f;
  bool wasWorldCompletedPrevious = false;
  bool isShowing = false;
  std::vector<HeroesJourneyLevelButton*> currentButtons;
  std::shared_ptr<WorldMeta> theWorld;

  void bootstrap(std::shared_ptr<WorldMeta> world);
  void updateDisplay();
  void updateLayout(bool isCompleted);
  void updateProgressFill(int starTotal);
  void loadInButtons(ButtonPool& buttonPool);
  void unloadButtons(ButtonPool& buttonPool);
  float framePosition() const;
  bool isWorldCompleted() const;
  void claimButtonWasPressed();

 private:
  Routine createButtons(ButtonPool* buttonPool);
  void showProgress(int earned, int total);

  RoutineHandle buttonMaker_;
};

}  // namespace carom
