#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class RectTransform;

// Lifts a rectangle of the map on a tall tablet, where the map would otherwise sit low, and keeps it
// at world y 0 on every other device; applied each time it is enabled.
class MapOffsetControl : public Component {
 public:
  Ref<RectTransform> parentRect;
  float iPadOffsetAmount = 1.5f;

 protected:
  void onEnable() override;
};

}  // namespace carom
