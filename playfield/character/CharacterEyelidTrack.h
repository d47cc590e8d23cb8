#pragma once

#include "platform/core/Ref.h"
#include "ui/animation/SimpleAnimation.h"

namespace carom {

class Transform;

// The blink tween's track: the eyelids close and open again over the tween's time.
class CharacterEyelidTrack : public SimpleAnimation {
 public:
  Ref<Transform> eyelids;

  void moveToTime(float time) override;
};

}  // namespace carom
