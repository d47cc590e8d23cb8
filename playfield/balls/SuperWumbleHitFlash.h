#pragma once

#include "platform/core/Component.h"

namespace carom {

class MeshRenderer;

// Flashes the super ball's mesh when its hit animation asks: "_Strength" runs from 1 to 0.
class SuperWumbleHitFlash : public Component {
 public:
  static constexpr float kFlashSeconds = 0.2f;

  MeshRenderer* meshRenderer = nullptr;

  void superWUmbleHitFlash();
};

}  // namespace carom
