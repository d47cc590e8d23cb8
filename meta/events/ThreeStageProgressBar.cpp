/*
 * Draws event progress as a fill that grows from one stage mark to the next and a second bar that
 * blinks over the stage still to win. Its tweens share one generation number: stopTweens raises
 * it, liveTween captures it, and callbacks ask for a live bar before they draw, so a replaced
 * tween can't overwrite the new one. Stop first and capture afterwards, or the new tween is dead
 * from the start. updateDisplay stores a completion that only the end of an animated fill runs.
 */
#include "meta/events/ThreeStageProgressBar.h"

#include <algorithm>
#include <utility>

#include "engine/scheduling/AnimationHelper.h"
#include "meta/events/EventsController.h"
#include "platform/canvas/Image.h"

namespace carom {
std::function<ThreeStageProgressBar*()> ThreeStageProgressBar::liveTween() {
  return [self = Ref<ThreeStageProgressBar>(this), generation = tweenGeneration_]() -> ThreeStageProgressBar* {
    ThreeStageProgressBar* bar = self.get();
    return bar && bar->tweenGeneration_ == generation ? bar : nullptr;
  };
}

void ThreeStageProgressBar::onEnable() { readBaseColour(); }

void ThreeStageProgressBar::readBaseColour() {
  // Read once, before a tween tints the fill; a later read could take the pale mix for the base
  // colour.
  if (baseColourRead_) return;
  if (const Image* bar = fillBar.get()) {
    baseColour_ = bar->color;
    baseColourRead_ = true;
  }
}

void ThreeStageProgressBar::updateDisplay(bool animate, std::optional<std::string_view> eventID, Action complete) {
  completion = std::move(complete);
  forceDisplayToIndex(EventsController::threeStageProgress(eventID), animate);
}

float ThreeStageProgressBar::fillForIndex(int index) const {
  if (index >= 3) return 1.0f;
  if (index == 2) return stage2Fill;
  if (index == 1) return stage1Fill;
  return 0.0f;
}

void ThreeStageProgressBar::forceDisplayToIndex(int index, bool animate) {
  if (index <= 0) {
    stopTweens();
    setFill(0.0f);
    showBlinkBar();
    return;
  }
  if (animate) {
    // Index 2 grows from stage1Fill to stage2Fill, and 3 from stage2Fill to 1; above 3 both ends
    // are 1, so only the colour moves.
    animateBar(fillForIndex(index - 1), fillForIndex(index), kFillSeconds);
    return;
  }
  stopTweens();
  setFill(fillForIndex(index));
  setBlink(0.0f);
}

void ThreeStageProgressBar::stopTweens() {
  ++tweenGeneration_;
  stopAllRoutines();
}

void ThreeStageProgressBar::animateBar(float start, float end, float time) {
  readBaseColour();
  stopTweens();
  setBlink(0.0f);
  const auto live = liveTween();
  const Rgba base = baseColour_.withAlpha(1.0f);
  // Three quarters of the way to white: a channel of 0.2 starts at 0.8 and is back at 0.2 when t
  // reaches 1.
  const Rgba pale = Rgba::lerp(base, Rgba::white(), 0.75f);
  const auto step = [live, start, end, base, pale](float v) {
    ThreeStageProgressBar* bar = live();
    if (bar == nullptr) return;
    const float t = std::clamp(v, 0.0f, 1.0f);
    bar->setFill(start + (end - start) * t);
    if (Image* fill = bar->fillBar.get()) fill->color = Rgba::lerp(pale, base, t);
  };
  const auto done = [live, self = Ref<ThreeStageProgressBar>(this), end, base] {
    ThreeStageProgressBar* bar = live();
    if (bar == nullptr) return;
    bar->setFill(end);
    if (Image* fill = bar->fillBar.get()) fill->color = base;
    if (bar->completion) bar->completion();
    // The completion may destroy the bar, so it is looked up again through the Ref before the
    // blink starts.
    if (ThreeStageProgressBar* still = self.get()) still->showBlinkBar();
  };
  AnimationHelper::lerpMe(this, time, AnimationHelper::sharedCurve(AnimationCurveType::easeInEaseOut), step, done);
}

void ThreeStageProgressBar::showBlinkBar() {
  if (!blinkyBar) return;
  stopTweens();
  // The blink follows the stored progress, not the index last drawn: at 1 it runs from stage1Fill
  // to stage2Fill, and at 3 nothing is left to mark.
  const int progress = EventsController::threeStageProgress();
  if (progress >= 3) {
    setBlink(0.0f);
    return;
  }
  if (progress == 1) {
    animateBlinkyBar(stage1Fill, stage2Fill, kBlinkGrowSeconds);
  } else if (progress == 2) {
    animateBlinkyBar(stage2Fill, 1.0f, kBlinkGrowSeconds);
  } else {
    animateBlinkyBar(0.0f, stage1Fill, kBlinkGrowSeconds);
  }
}

void ThreeStageProgressBar::animateBlinkyBar(float start, float end, float time) {
  setBlink(0.0f);
  // The blink repeats for as long as the bar shows; a hidden bar has nothing to mark.
  if (!isActiveAndEnabled()) return;
  // No stopTweens here: showBlinkBar has done it, and each repeat keeps the same generation, so
  // the loop ends as soon as a new fill, a drain or a reset raises the number.
  const auto live = liveTween();
  const auto grow = [live, start, end](float v) {
    ThreeStageProgressBar* bar = live();
    if (bar == nullptr) return;
    const float t = std::clamp(v, 0.0f, 1.0f);
    bar->setBlink(start + (end - start) * t);
    bar->setBlinkAlpha(kBlinkAlpha * t);
  };
  const auto fade = [live](float v) {
    if (ThreeStageProgressBar* bar = live()) bar->setBlinkAlpha(kBlinkAlpha * (1.0f - std::clamp(v, 0.0f, 1.0f)));
  };
  const AnimationCurve& curve = AnimationHelper::sharedCurve(AnimationCurveType::easeInEaseOut);
  AnimationHelper::lerpMe(this, time, curve, grow, [live, fade, start, end, time] {
    ThreeStageProgressBar* bar = live();
    if (bar == nullptr) return;
    AnimationHelper::lerpMe(bar, kBlinkFadeSeconds, AnimationHelper::sharedCurve(AnimationCurveType::linear), fade,
                            [live, start, end, time] {
                              if (ThreeStageProgressBar* again = live()) again->animateBlinkyBar(start, end, time);
                            });
  });
}

void ThreeStageProgressBar::removeCurrentProgressFill(float duration, Action done) {
  stopTweens();
  setBlink(0.0f);
  // Taken after the stop, so the drain starts from what is on screen: from 0.6, v at 0.25 leaves
  // 0.45.
  const float start = fill();
  const auto live = liveTween();
  AnimationHelper::lerpMe(
      this, duration, AnimationHelper::sharedCurve(AnimationCurveType::easeOut),
      [live, start](float v) {
        if (ThreeStageProgressBar* bar = live()) bar->setFill(start * (1.0f - std::clamp(v, 0.0f, 1.0f)));
      },
      [live, done = std::move(done)] {
        if (ThreeStageProgressBar* bar = live()) bar->setFill(0.0f);
        // Not tied to the live check: when this end is reached, the caller is told even if a newer
        // tween has taken over the bar.
        if (done) done();
      });
}

void ThreeStageProgressBar::resetDisplay() {
  stopTweens();
  setFill(0.0f);
  setBlink(0.0f);
}

float ThreeStageProgressBar::fill() const {
  const Image* bar = fillBar.get();
  return bar ? bar->fillAmount() : 0.0f;
}

float ThreeStageProgressBar::blink() const {
  const Image* bar = blinkyBar.get();
  return bar ? bar->fillAmount() : 0.0f;
}

float ThreeStageProgressBar::blinkAlpha() const {
  const Image* bar = blinkyBar.get();
  return bar ? bar->color.a : 0.0f;
}

Rgba ThreeStageProgressBar::fillColour() const {
  const Image* bar = fillBar.get();
  return bar ? bar->color : Rgba::white();
}

void ThreeStageProgressBar::setFill(float amount) {
  if (Image* bar = fillBar.get()) bar->setFillAmount(amount);
}

void ThreeStageProgressBar::setBlink(float amount) {
  if (Image* bar = blinkyBar.get()) bar->setFillAmount(amount);
}

// Changes the opacity alone, so the blink keeps the colour its image was given.
void ThreeStageProgressBar::setBlinkAlpha(float alpha) {
  if (Image* bar = blinkyBar.get()) bar->color = bar->color.withAlpha(alpha);
}

}  // namespace carom
