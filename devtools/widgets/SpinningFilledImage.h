#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Image;
class Text;

// A tap-timing prototype: a radial fill turns round and round, and a tap counts when it lands in
// the window just after the start of a turn. Each good tap narrows the window, reverses the spin and
// nudges its speed at random.
class SpinningFilledImage : public Component {
 public:
  static constexpr float kNarrowing = 0.0025f;
  static constexpr float kSpeedJitterLow = 0.87f;
  static constexpr float kSpeedJitterHigh = 1.13f;

  float rotationsPerSecond = 1.0f;
  Ref<Image> leadImage;
  Ref<Image> leadImageBack;
  Ref<Image> lagImageBack;
  Ref<Image> lagImageFront;
  Ref<Text> countLabel;
  // The hit window as a fraction of a turn.
  float width = 0.1f;
  float direction = 1.0f;
  float fillAmount = 0.0f;
  int count = 0;
  float randomFactor = 1.0f;

  bool isGoodTap() const { return fillAmount < width; }
  void tryTap();
  // One frame of the spin, `seconds` long.
  void advance(float seconds);

 protected:
  void update() override;
};

}  // namespace carom
