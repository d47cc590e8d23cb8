/*
 * Draws uniform floats from one shared generator, seeded from the system's random device on first
 * use.
 */
#include "playfield/blocks/CosmeticRandom.h"

#include <random>

namespace carom {

float CosmeticRandom::range(float min, float max) {
  static std::minstd_rand source{std::random_device{}()};
  // An empty or reversed range gives min, as the distribution needs ordered bounds.
  if (max <= min) return min;
  return std::uniform_real_distribution<float>(min, max)(source);
}

}  // namespace carom
