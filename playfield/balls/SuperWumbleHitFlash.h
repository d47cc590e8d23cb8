#pragma once

#include "platform/core/Component.h"

namespace carom {

class Renderer;

// Flashes the super ball's graphic when its hit animation asks: "_Strength" runs from 1 to 0. The
// animation calls it by the message "superWUmbleHitFlash".
class SuperWumbleHitFlash : public Component {
 public:
  static constexpr float kFlashSeconds = 0.2f;

  // The super ball's graphic; a mesh renderer on the same object when not set.
  Renderer* meshRenderer = nullptr;

  void superWUmbleHitFlash();

 protected:
  void awake() override;
};

}  // namespace carom
