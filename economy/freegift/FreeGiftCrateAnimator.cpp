/*
 * Scales a crate from its state name and the seconds since play, working the scale out afresh on
 * each update. No move builds on the scale the last one left, so states can change at any moment.
 */
#include "economy/freegift/FreeGiftCrateAnimator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace carom {
namespace {

constexpr float kPulsePeriod = 0.9f;
constexpr float kHideSeconds = 0.2f;
constexpr float kRevealSeconds = 0.4f;
constexpr float kPopSeconds = 0.3f;

// 0 to 1 over the time, overshooting by `overshoot` half way.
float settle(float t, float overshoot) {
  const float clamped = std::clamp(t, 0.0f, 1.0f);
  return clamped + overshoot * std::sin(clamped * std::numbers::pi_v<float>);
}

}  // namespace

void FreeGiftCrateAnimator::play(std::string_view state) {
  state_ = std::string(state);
  elapsed_ = 0.0f;
  // Applies the new state at once instead of showing the old scale until the next update.
  update();
}

void FreeGiftCrateAnimator::update() {
  elapsed_ += Time::deltaTime();
  float scale = 1.0f;
  if (state_ == kPulse) {
    scale = 1.0f + 0.06f * std::sin(elapsed_ / kPulsePeriod * 2.0f * std::numbers::pi_v<float>);
  } else if (state_ == kHide) {
    // Falls in a straight line, 0.5 at 0.1 s, and stays at 0 from 0.2 s on.
    scale = std::max(0.0f, 1.0f - elapsed_ / kHideSeconds);
  } else if (state_ == kReveal) {
    scale = settle(elapsed_ / kRevealSeconds, 0.25f);
  } else if (state_ == kBoingPop) {
    // Peaks at 1.25 after 0.15 s; the clamp then holds it at rest.
    scale = 1.0f + 0.25f * std::sin(std::clamp(elapsed_ / kPopSeconds, 0.0f, 1.0f) * std::numbers::pi_v<float>);
  }
  transform()->setLocalScale({scale, scale, 1.0f});
}

}  // namespace carom
