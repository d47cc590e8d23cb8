#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Text;

// A label showing the highest level the player has completed on the map being shown.
class LevelDisplay : public Component {
 public:
  Ref<Text> levelDisplayText;

  void updateLevelDisplay();

 protected:
  void start() override { updateLevelDisplay(); }
};

}  // namespace carom
