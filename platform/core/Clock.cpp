/*
 * Advances scaled and unscaled time once a frame and pays the scaled part out in fixed steps.
 * beginFrame fills the accumulator, beginFixedStep draws it down until it returns false, and
 * endFixedSteps then switches time() back to frame time.
 */
#include "platform/core/Clock.h"

#include <algorithm>

namespace carom {

// This drops the realtime source too.
void Clock::reset() { *this = Clock(); }

void Clock::beginFrame(double unscaledDelta) {
  ++frameCount;
  // The cap also bounds the fixed steps one frame can add: at the defaults, 1/3 s adds 16 or 17.
  const double delta = std::clamp(unscaledDelta, 0.0, static_cast<double>(maximumDeltaTime));
  unscaledDeltaTime = static_cast<float>(delta);
  deltaTime = static_cast<float>(delta * timeScale);
  unscaledTime_ += delta;
  time_ += delta * timeScale;
  accumulator_ += delta * timeScale;
}

bool Clock::beginFixedStep() {
  // A little slack keeps float noise from dropping a step that is due.
  if (fixedDeltaTime <= 0 || accumulator_ + 1e-9 < fixedDeltaTime) return false;
  accumulator_ -= fixedDeltaTime;
  fixedTime_ += fixedDeltaTime;
  inFixedStep = true;
  return true;
}

void Clock::endFixedSteps() { inFixedStep = false; }

void Clock::setRealtimeSource(std::function<double()> source) { realtimeSource_ = std::move(source); }

}  // namespace carom
