#pragma once

#include "platform/canvas/Rect.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class RawImage;

// Scrolls a tiled texture across its picture, keeping the offsets within one repeat.
class RawImageUVAnimator : public Component {
 public:
  float tiles = 3.0f;
  float xSpeed = 0.0f;
  float ySpeed = 1.0f;
  Ref<RawImage> theImage;  // the raw image on this object when unset
  Rect uvOffset;

 protected:
  void start() override;
  void update() override;
};

}  // namespace carom
