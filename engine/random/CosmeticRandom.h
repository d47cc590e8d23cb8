#pragma once

namespace carom {

// Draws for looks and sounds only (blinks, the jitter of floating numbers, a sound's pitch). They
// never touch the seeded sequence, so what is shown or heard cannot shift a seeded level's draws.
// Main thread only.
class CosmeticRandom {
 public:
  // Uniform in [min, max].
  static float range(float min, float max);
  // Uniform in [0, count); 0 when count is 1 or less.
  static int index(int count);
};

}  // namespace carom
