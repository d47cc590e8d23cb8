#pragma once

#include "ui/animation/SimpleAnimation.h"

namespace carom {

// A tween track that fades its object's canvas group from opaque to clear over the play.
class BootFadeTrack : public SimpleAnimation {
 public:
  void moveToTime(float time) override;
};

}  // namespace carom
