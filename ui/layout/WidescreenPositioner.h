#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "ui/layout/ResolutionFollower.h"

namespace carom {

// Places a scene object like one of two reference transforms (position, rotation and scale): the
// widescreen one when the interface uses widescreen layouts, else the portrait one.
class WidescreenPositioner : public ResolutionFollower {
 public:
  Ref<Transform> objectToPosition;
  Ref<Transform> portraitPosition;
  Ref<Transform> widescreenPosition;

  void forcePortraitLayout() { copyFrom(portraitPosition.get()); }
  void forceWidescreenLayout() { copyFrom(widescreenPosition.get()); }

 protected:
  void applyLayout() override;

 private:
  void copyFrom(const Transform* reference);
};

}  // namespace carom
