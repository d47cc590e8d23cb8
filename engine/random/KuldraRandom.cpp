#include "engine/random/KuldraRandom.h"

namespace carom {

std::mt19937_64& KuldraRandom::unseeded() {
  static std::mt19937_64 source{std::random_device{}()};
  return source;
}

Vector3 KuldraRandom::onUnitSphere() {
  if (generator) return generator->onUnitSphere();
  // The unseeded path reuses the generator's geometry over the platform source.
  PRNG scratch(false, unseeded()());
  return scratch.onUnitSphere();
}

}  // namespace carom
