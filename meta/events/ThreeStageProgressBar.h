#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Image;

// The three-segment stage bar of a three-stage event: stage 1 ends at `stage1Fill`, stage 2 at
// `stage2Fill`, stage 3 at the full bar. The blink image marks the segment to be played next.
// Main thread only.
class ThreeStageProgressBar : public Component {
 public:
  using Action = std::function<void()>;

  Ref<Image> fillBar;
  Ref<Image> blinkyBar;
  float stage1Fill = 0.19f;
  float stage2Fill = 0.5f;
  // Run when an animated fill has ended; kept after it runs.
  Action completion;

  // Draws the bar for that event's stage progress (the current event's when none).
  void updateDisplay(bool animate, std::optional<std::string_view> eventID, Action complete);
  void forceDisplayToIndex(int index, bool animate);
  void removeCurrentProgressFill(Action done);
  void resetDisplay();

  float fill() const;
  float blink() const;

 private:
  void setFill(float amount);
  void setBlink(float amount);
  float fillForIndex(int index) const;
};

}  // namespace carom
