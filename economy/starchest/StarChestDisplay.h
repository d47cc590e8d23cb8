#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/Rgba.h"
#include "ui/panels/PanelComponent.h"

namespace carom {

class GameObject;
class Image;
class SimpleAnimator;
class Text;
class Transform;

// The star chest gauge on the map screen: it fills with the stars of the director's wallet, lights
// its collect button once it holds the configured number, and then spends them for a chest of
// coins, a powerup or boost and an ingredient shown through the chest reveal. After a level the
// stars just earned fly from the level's map button into it. Only the number of chests collected
// ("scd_scc") is saved here. Main thread.
class StarChestDisplay : public PanelComponent {
 public:
  static constexpr const char* StarChestsCollectedKey = "scd_scc";
  static constexpr const char* kThreeStarsNotification = "MapThreeStarsAwarded";
  static constexpr int kDefaultRequirement = 20;
  static constexpr int kDefaultCoinReward = 20;

  Ref<GameObject> NeedMoreStarsDisplay;
  Ref<GameObject> HasEnoughStarsDisplay;
  Ref<GameObject> hasEnoughStarsAlert;
  // The gauge: a horizontally filled image.
  Ref<Image> StarChestSlider;
  Ref<Image> StarChestSliderFill;
  Ref<Text> StarChestText;
  // One flying star each, driving a MoveToPositionTrack.
  std::vector<Ref<SimpleAnimator>> starChestStarAnimators;
  // Where the flying stars land.
  Ref<Transform> starLandingPoint;
  Ref<GameObject> inputBlocker;
  Ref<SimpleAnimator> hasEnoughStarsAnim;

  float timeBeforeAnimationFallback = 3.0f;
  int lastTotalStarCount = -1;
  int starRequirementPerChest = kDefaultRequirement;
  std::vector<int> coinRewards;
  int starChestsCollected = 0;
  Rgba lerpToColor = Rgba::white();
  bool animatedHasEnoughStars = false;
  int previousStarProgress = 0;

  // The display standing in the map screen, or none.
  static StarChestDisplay* shown();

  void Bootstrap();
  void panelWillMoveIn() override;
  void panelWillReShow() override { panelWillMoveIn(); }
  // After a level: flies the stars it earned into the gauge. `completion` hears whether any flew; it
  // is always called, also without a level.
  void AwardStarsIfAppropriate(int lastLevelPlayed, std::function<void(bool)> completion);
  void updateDisplayToCurrent();
  void updateDisplayForHighlight();
  void CollectButtonWasPressed();
  void UpdateDisplay(int totalStarCount, bool updatingFromNewStar);
  void UpdateStarChestActivations(bool hasEnoughStars);
  // Starts the star chest lesson once, 0.1 s later, while it has not run.
  void tryShowStarChestTutorial();

  bool hasReadSettings() const { return lastTotalStarCount >= 0; }

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  Routine DoStarChestStarAwarding(int levelNumber, int starsBefore, int starsEarned, int starsBeforeThisLevel,
                                  bool dailyChallenge, std::function<void(bool)> completion);
  void setProgressShown(float progress);
};

}  // namespace carom
