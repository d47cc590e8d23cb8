/*
 * Draws uniform floats and indices from one engine seeded on first use; an empty range returns its
 * lower bound, or 0, without advancing the engine.
 */
#include "engine/random/CosmeticRandom.h"

#include <random>

namespace carom {

namespace {

std::minstd_rand& source() {
  static std::minstd_rand shared{std::random_device{}()};
  return shared;
}

}  // namespace

float CosmeticRandom::range(float min, float max) {
  if (max <= min) return min;
  return std::uniform_real_distribution<float>(min, max)(source());
}

int CosmeticRandom::index(int count) {
  if (count <= 1) return 0;
  return std::uniform_int_distribution<int>(0, count - 1)(source());
}

}  // namespace carom
