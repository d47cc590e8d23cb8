#pragma once

namespace carom {

// Turns vertical pointer movement into steps of five: the movement is summed, and each movement
// takes at most one step up and one step down, carrying the rest over to the next.
struct WeightDragSteps {
  static constexpr float kStep = 5.0f;
  float sum = 0.0f;

  void clear() { sum = 0.0f; }
  // The step this movement makes: +5, -5 or 0.
  int move(float verticalMovement) {
    sum += verticalMovement;
    int step = 0;
    if (sum > kStep) {
      step += static_cast<int>(kStep);
      sum -= kStep;
    }
    if (sum < -kStep) {
      step -= static_cast<int>(kStep);
      sum += kStep;
    }
    return step;
  }
};

}  // namespace carom
