/*
 * Spins a radial fill and judges taps against it. Each frame advance() moves fillAmount, sets the
 * trailing fill one width behind it and picks which images show. tryTap() reads the same
 * fillAmount and, on a hit, changes direction, speed and width for the frames that follow.
 */
#include "devtools/widgets/SpinningFilledImage.h"

#include <string>

#include "engine/logging/KDebug.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlatformRandom.h"
#include "platform/core/Time.h"

namespace carom {
namespace {

// Into the range above 0 up to 1.
float wrapped(float fill) {
  // Exactly 1 stays 1, a full ring, while 1.03 becomes about 0.03. Below, 0 becomes 1 and -0.02
  // becomes 0.98. One turn at most is taken off or added.
  if (fill >= 1.0f && fill - 1.0f > 0.0f) return fill - 1.0f;
  if (fill <= 0.0f) return fill + 1.0f;
  return fill;
}

void showFill(const Ref<Image>& image, float amount) {
  if (Image* shown = image.get()) shown->setFillAmount(amount);
}

void show(const Ref<Image>& image, bool visible) {
  if (Image* shown = image.get()) shown->gameObject()->setActive(visible);
}

}  // namespace

void SpinningFilledImage::update() { advance(Time::deltaTime()); }

void SpinningFilledImage::advance(float seconds) {
  fillAmount = wrapped(fillAmount + rotationsPerSecond * seconds * direction * randomFactor);
  showFill(leadImage, fillAmount);
  float trail = fillAmount - width;
  if (trail < 0.0f) trail += 1.0f;
  showFill(lagImageBack, trail);
  showFill(lagImageFront, trail);
  // With a width of 0.1, a fill of 0.03 puts the trail at 0.93, ahead of the fill, so the back
  // images show. At 0.30 the trail is 0.20 and the front one shows.
  const bool trailWrapped = trail > fillAmount;
  show(lagImageFront, !trailWrapped);
  show(lagImageBack, trailWrapped);
  show(leadImageBack, trailWrapped);
}

void SpinningFilledImage::tryTap() {
  KDebug::Log("TRY!");
  if (!isGoodTap()) {
    KDebug::LogError("BAD!");
    return;
  }
  ++count;
  if (Text* label = countLabel.get()) label->text = std::to_string(count);
  KDebug::Log("GOOD!");
  direction = -direction;
  // Drawn afresh and not multiplied onto the last factor, so the speed stays within 0.87 to 1.13
  // times rotationsPerSecond.
  randomFactor = PlatformRandom::range(kSpeedJitterLow, kSpeedJitterHigh);
  width -= kNarrowing;
}

}  // namespace carom
