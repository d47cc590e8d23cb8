#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Image;

// A narrative-chat or map-chest button placed after a level. It shows its picture greyed until the
// player may reach it; the chat and chest controllers give it its behaviour.
class NarrativeMapButton : public Component {
 public:
  int unlockAfterLevel = 0;
  Ref<Image> picture;

  virtual void updateDisplay();
};

}  // namespace carom
