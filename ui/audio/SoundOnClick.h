#pragma once

#include "platform/input/PointerEventData.h"
#include "ui/audio/SoundEventPlayer.h"

namespace carom {

// Plays its sound when its interface element is clicked.
class SoundOnClick : public SoundEventPlayer, public PointerHandler {
 public:
  unsigned pointerEvents() const override { return kPointerClick; }
  void onPointerClick(PointerEventData&) override { playSound(); }
};

}  // namespace carom
