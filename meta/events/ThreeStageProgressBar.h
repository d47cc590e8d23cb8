#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Rgba.h"

namespace carom {

class Image;

// The three-segment stage bar of a three-stage event: stage 1 ends at `stage1Fill`, stage 2 at
// `stage2Fill`, stage 3 at the full bar. A new stage fills in with a tween that fades from a pale
// colour back to the bar's own; the segment to be played next then blinks until the bar's tweens
// are stopped. Every new fill, blink or drain first stops the tweens running on the bar.
// Main thread only.
class ThreeStageProgressBar : public Component {
 public:
  using Action = std::function<void()>;

  static constexpr float kFillSeconds = 0.5f;
  static constexpr float kBlinkGrowSeconds = 0.65f;
  static constexpr float kBlinkFadeSeconds = 0.25f;
  static constexpr float kBlinkAlpha = 0.75f;

  Ref<Image> fillBar;
  Ref<Image> blinkyBar;
  float stage1Fill = 0.19f;
  float stage2Fill = 0.5f;
  // Run when an animated fill has ended; kept after it runs.
  Action completion;

  // Draws the bar for that event's stage progress (the current event's when none).
  void updateDisplay(bool animate, std::optional<std::string_view> eventID, Action complete);
  void forceDisplayToIndex(int index, bool animate);
  // Drains the fill to 0 over `duration` seconds, then runs `done`.
  void removeCurrentProgressFill(float duration, Action done);
  void resetDisplay();

  float fill() const;
  float blink() const;
  float blinkAlpha() const;
  Rgba fillColour() const;

 protected:
  void onEnable() override;

 private:
  void stopTweens();
  // The bar while no newer fill, blink or drain has stopped the tween started now.
  std::function<ThreeStageProgressBar*()> liveTween();
  void animateBar(float start, float end, float time);
  void showBlinkBar();
  void animateBlinkyBar(float start, float end, float time);
  void setFill(float amount);
  void setBlink(float amount);
  void setBlinkAlpha(float alpha);
  void readBaseColour();
  float fillForIndex(int index) const;

  Rgba baseColour_;
  bool baseColourRead_ = false;
  // Tweens of an earlier generation were stopped; they may still be running on a shared host.
  int tweenGeneration_ = 0;
};

}  // namespace carom
