#pragma once

namespace carom {

// The objective bar's fill: current over total, clamped to [0, 1]. A total of nothing gives 0,
// or 1 once the objective is met, so the bar never draws from a division by zero.
class ObjectiveFill {
 public:
  static float of(int current, int total, bool objectiveMet);
};

}  // namespace carom
