#pragma once

namespace carom {

// Draws for looks only (blinks, the jitter of floating numbers). They never touch the seeded
// sequence, so what is shown cannot shift a seeded level's draws. Main thread only.
class CosmeticRandom {
 public:
  // Uniform in [min, max].
  static float range(float min, float max);
};

}  // namespace carom
