#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "ui/layout/ResolutionFollower.h"

namespace carom {

// Shows the portrait layout, or the widescreen one when the interface uses widescreen layouts;
// a missing layout is skipped.
class ScreenRatioLayoutSelector : public ResolutionFollower {
 public:
  Ref<GameObject> portraitLayout;
  Ref<GameObject> widescreenLayout;

 protected:
  void applyLayout() override;
};

}  // namespace carom
