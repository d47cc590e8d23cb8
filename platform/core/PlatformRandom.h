#pragma once

#include <cstdint>
#include <functional>

namespace carom {

// The platform's own uniform random source, apart from the game's seeded sequence: draws made here
// never move a seeded board's draws. Seeded from the command line; a test may put its own source in.
// Main thread only.
class PlatformRandom {
 public:
  using Source = std::function<float()>;

  PlatformRandom() = delete;

  // [0, 1]
  static float value();
  // [min, max]
  static float range(float min, float max);
  static void seed(std::uint64_t seed);
  // Replaces the draws with fractions in [0, 1] from `source`; an empty one puts the generator back.
  static void setSource(Source source);
};

}  // namespace carom
