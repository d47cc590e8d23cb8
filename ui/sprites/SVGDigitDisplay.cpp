/*
 * Splits a number into hundreds, tens and ones, shows each on its own renderer and hides leading
 * places that are not needed. theNumber also decides which digits setColor tints, so setNumber
 * should come before an unforced setColor. highlight animates through setScale and setColor in two
 * chained steps.
 */
#include "ui/sprites/SVGDigitDisplay.h"

#include <algorithm>

#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"

namespace carom {
namespace {

void hide(SpriteRenderer* renderer) {
  if (renderer != nullptr) renderer->setEnabled(false);
}

void tint(SpriteRenderer* renderer, Rgba color) {
  if (renderer != nullptr) renderer->color = color;
}

}  // namespace

void SVGDigitDisplay::setNumber(int number) {
  // Stored as given, before the limit: 1500 stays 1500 here while 999 is drawn.
  theNumber = number;
  if (number <= 0) {
    hide(svgHundreds.get());
    hide(svgTens.get());
    hide(svgOnes.get());
    return;
  }
  const int shown = std::min(number, kMaxShown);
  if (shown >= 100) {
    showDigit(svgHundreds.get(), shown / 100);
  } else {
    hide(svgHundreds.get());
  }
  if (shown >= 10) {
    // The modulo removes the hundreds: 347 gives 34, then 4. A zero inside the number is still
    // drawn, as in 305.
    showDigit(svgTens.get(), (shown / 10) % 10);
  } else {
    hide(svgTens.get());
  }
  showDigit(svgOnes.get(), shown % 10);
}

void SVGDigitDisplay::showDigit(SpriteRenderer* renderer, int digit) const {
  if (renderer == nullptr) return;
  renderer->sprite = Sprite::fromVector(digitAssets[static_cast<std::size_t>(std::clamp(digit, 0, 9))]);
  renderer->setEnabled(true);
}

void SVGDigitDisplay::setColor(Rgba color, bool forceAll) {
  // Unforced, a place the number does not use keeps its old colour; reset therefore forces all
  // three.
  if (forceAll || theNumber >= 100) tint(svgHundreds.get(), color);
  if (forceAll || theNumber > 9) tint(svgTens.get(), color);
  tint(svgOnes.get(), color);
}

void SVGDigitDisplay::reset() {
  setScale(1.0f);
  setColor(Rgba::white(), true);
}

void SVGDigitDisplay::setScale(float scale) {
  const Vector3 current = transform()->localScale();
  transform()->setLocalScale({scale, scale, current.z});
}

void SVGDigitDisplay::highlight(float duration, Rgba color) {
  // The animation can outlive the display, so its steps go through a Ref and do nothing once the
  // display is gone.
  const Ref<SVGDigitDisplay> self(this);
  const auto step = [self](float fromScale, float toScale, Rgba fromColor, Rgba toColor) {
    // Captured by copy, because the returned function runs after these parameters have gone out of
    // scope.
    return [=](float t) {
      if (SVGDigitDisplay* display = self.get()) {
        // Unclamped, so a curve value above 1 carries the scale past its target: 1.1 on the rise
        // gives 1.44.
        display->setScale(AnimationHelper::lerpNoClamp(fromScale, toScale, t));
        display->setColor(Rgba::lerp(fromColor, toColor, t), false);
      }
    };
  };
  // The fall starts only when the rise has completed, so a duration of 1 second takes 0.2 + 1 =
  // 1.2 seconds in all.
  AnimationHelper::lerpMe(this, duration * kHighlightRiseShare,
                          AnimationHelper::sharedCurve(AnimationCurveType::overshoot),
                          step(1.0f, kHighlightScale, Rgba::white(), color), [=]() {
                            SVGDigitDisplay* display = self.get();
                            if (display == nullptr) return;
                            AnimationHelper::lerpMe(display, duration,
                                                    AnimationHelper::sharedCurve(AnimationCurveType::easeOut),
                                                    step(kHighlightScale, 1.0f, color, Rgba::white()));
                          });
}

}  // namespace carom
