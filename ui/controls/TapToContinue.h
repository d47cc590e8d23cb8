#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace carom {

// The "continue" prompt worded for the player's input device: tap, click, key or button.
class TapToContinue : public Component {
 public:
  Ref<GameObject> tapToContinue;
  Ref<GameObject> clickToContinue;
  Ref<GameObject> pressKeyToContinue;
  Ref<GameObject> pressButtonToContinue;

  // Hides all four prompts; shows the one for the last input kind when visible.
  void setVisible(bool visible);
};

}  // namespace carom
