#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class AchievementHandler;
class GameObject;
class Image;
class LocalizedUIDynamicText;
class SimpleAnimator;
class Text;

// One row of the achievements page: an achievement's title, description, badge, reward icon, count
// of its goal, fill bar and collect button. Collecting shows the next level of its chain in the same
// row. Every field but the handler is scene data. Main thread only.
class AchievementFrame : public Component {
 public:
  Ref<AchievementHandler> myAchievement;
  Ref<Image> achievementIcon;
  Ref<Text> title;
  Ref<Text> description;
  Ref<Text> countLabel;
  // "of <1>": the goal.
  Ref<LocalizedUIDynamicText> ofTotalLabel;
  Ref<GameObject> bombRewardIcon;
  Ref<GameObject> canOfBallsRewardIcon;
  Ref<GameObject> coinRewardIcon;
  Ref<GameObject> freezesRewardIcon;
  Ref<GameObject> malletRewardIcon;
  Ref<GameObject> mysteryIcon;
  Ref<GameObject> shufflerIcon;
  Ref<GameObject> countParent;
  Ref<GameObject> collectButtonParent;
  Ref<SimpleAnimator> readyAnimation;
  Ref<Image> fillBar;
  Ref<Image> fillBarChild;

  void setAchievement(AchievementHandler* handler);
  bool isAchievement(std::string_view id) const;
  bool isReadyToCollect() const;
  void nameCollectButton() {}
  void collectButtonWasPressed();

  void processAward(const std::string& reward);
  void activateTheOne(const Ref<GameObject>& icon);
  void showBombs();
  void showCanOfBalls();
  void showCoins();
  void showFreezes();
  void showMallets();
  void showShufflers();
  void updateButton();
  void updateFill(float fraction);
};

}  // namespace carom
