/*
 * Counts updates against real time and writes the rounded rate once the sample is long enough: 30
 * frames in 0.5 s show as 60 FPS.
 */
#include "ui/overlays/FrameRateCounter.h"

#include <cmath>
#include <string>

#include "platform/canvas/Text.h"
#include "platform/core/Time.h"

namespace carom {

void FrameRateCounter::onEnable() {
  frames_ = 0;
  elapsed_ = 0.0f;
}

void FrameRateCounter::update() {
  ++frames_;
  elapsed_ += Time::unscaledDeltaTime();
  if (elapsed_ < kSampleSeconds) return;
  if (label != nullptr) label->text = std::to_string(std::lround(frames_ / elapsed_)) + " FPS";
  frames_ = 0;
  elapsed_ = 0.0f;
}

}  // namespace carom
