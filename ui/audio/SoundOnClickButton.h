#pragma once

#include "platform/core/Ref.h"
#include "platform/input/PointerEventData.h"
#include "ui/audio/SoundEventPlayer.h"

namespace carom {

class Button;

// Plays its sound when the button on its object is clicked while interactable.
class SoundOnClickButton : public SoundEventPlayer, public PointerHandler {
 public:
  Ref<Button> myButton;

  unsigned pointerEvents() const override { return kPointerClick; }
  void onPointerClick(PointerEventData&) override;

 protected:
  void start() override;
};

}  // namespace carom
