#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Button;
class GameObject;
class StarController;
class Text;
class WorldMeta;

// The map button of one level: its number, its stars, the locked look and the doc and hard markers.
// Every refresh recomputes the look from the level catalogue.
class LevelButton : public Component {
 public:
  static std::string objectName(int levelNumber) { return "LevelButton-[" + std::to_string(levelNumber) + "]"; }

  int levelNumber = 1;
  Ref<GameObject> hardLevelIndicator;
  Ref<GameObject> docLevelIndicator;
  Ref<Text> levelNumberLabel;
  Ref<Text> levelNumberLabelLocked;
  std::vector<Ref<StarController>> stars;
  Ref<Button> theButton;
  Ref<GameObject> levelButtonDisabled;

  const WorldMeta* world() const { return world_.get(); }

  void updateDisplay();
  void showUnlockedLevel();
  void showLockedLevel();
  void showLevelNumber(bool isUnlocked);
  void setStarCount(int count);
  void disableStars();
  void setLevelNumber(int num);
  void levelButtonWasPressed();

 private:
  std::shared_ptr<WorldMeta> world_;
};

}  // namespace carom
