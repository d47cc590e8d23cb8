#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

namespace carom {

class GameObject;
class Image;

// The heroes journey's tab on the map's coming-soon section, where the released levels end: hidden
// until the journey's level, a question mark while the journey is closed and a play mark once it
// is open; redrawn each time the section comes into view.
class HeroesJourneyMapSection : public Component {
 public:
  Ref<GameObject> heroesJourneyTabParent;
  Ref<GameObject> comingSoonTabParent;
  Ref<GameObject> heroesJourneyInfoParent;
  Ref<Image> mapSectionBackground;
  Sprite defaultBackground;
  Sprite heroesJourneyActiveBackground;
  Ref<GameObject> buttonQuestionIcon;
  Ref<GameObject> buttonPlayIcon;

  void refresh();
  // Straight to the journey once its introduction was seen while it is open; else the introduction.
  void heroesJourneyMapButtonWasPressed();

 protected:
  void onEnable() override { refresh(); }
};

}  // namespace carom
