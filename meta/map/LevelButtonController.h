#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class GameObject;
class LevelButton;
class NarrativeMapButton;

// The buttons of one section: its level buttons in level order, its narrative-chat and map-chest
// buttons and its game-controller order.
class LevelButtonController : public Component {
 public:
  struct ButtonIndex {
    int originalIndex = 0;
    Ref<GameObject> button;
  };

  int startLevelNumber = 1;
  std::vector<Ref<LevelButton>> buttons;
  std::vector<Ref<NarrativeMapButton>> narrativeButtons;
  std::vector<Ref<NarrativeMapButton>> mapChestButtons;
  std::vector<ButtonIndex> mapButtonNavigationIndex;

  void updateButtonDisplay();
  LevelButton* buttonForLevel(int level) const;
  // A narrative button wins over a chest button with the same unlock level.
  NarrativeMapButton* buttonForNarrative(int level) const;
};

}  // namespace carom
