#pragma once

#include <optional>

#include "platform/animation/AnimationCurve.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

// Slides a panel's card between a hidden place (below the screen by default) and its resting
// place along the shared panel move-in curve: time 0 hidden, the track's end shown.
class PanelSlideTrack : public SimpleAnimation {
 public:
  Ref<RectTransform> target;
  Vector2 hiddenPosition{0.0f, -1920.0f};
  Vector2 shownPosition{0.0f, 0.0f};

  void moveToTime(float time) override;

 private:
  std::optional<AnimationCurve> curve_;  // the shared curve, taken at the first move
};

}  // namespace carom
