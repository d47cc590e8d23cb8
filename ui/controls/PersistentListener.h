#pragma once

#include "platform/core/Component.h"

namespace carom {

// The one object the game's sounds are heard from, kept across scene loads: a second one that a
// scene load brings along removes itself and the first stays. The survivor becomes the sound
// controller's listener.
class PersistentListener : public Component {
 protected:
  void awake() override;
};

}  // namespace carom
