#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class GameObject;
class StarController;
class Text;

// One level of a world row on the heroes journey screen: its number, its stars on the main map and
// the visiting character's marker; pressing it opens the level's detail screen.
class HeroesJourneyLevelButton : public Component {
 public:
  int levelNumber = 1;
  Ref<GameObject> docLevelIndicator;
  Ref<Text> levelNumberLabel;
  Ref<StarController> heroStar;
  std::vector<Ref<StarController>> stars;

  void configure(int theLevelNumber, bool isHeroModeUnlocked);
  void updateDisplay(bool isHeroModeUnlocked);
  void levelButtonWasPressed();
  void closeButton();
};

}  // namespace carom
