#pragma once

#include "platform/canvas/RectTransform.h"
#include "platform/core/Ref.h"
#include "ui/layout/ResolutionFollower.h"

namespace carom {

// Places an interface element like one of two reference rectangles: the widescreen one when the
// interface uses widescreen layouts, else the portrait one.
class UIWidescreenPositioner : public ResolutionFollower {
 public:
  Ref<RectTransform> objectToPosition;
  Ref<RectTransform> portraitPosition;
  Ref<RectTransform> widescreenPosition;

  void forcePortraitLayout() { copyFrom(portraitPosition.get()); }
  void forceWidescreenLayout() { copyFrom(widescreenPosition.get()); }

 protected:
  void applyLayout() override;

 private:
  void copyFrom(const RectTransform* reference);
};

}  // namespace carom
