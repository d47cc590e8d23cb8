/*
 * Draws uniform fractions from one process-wide engine, or from an injected source while one is
 * set. The engine starts from a fixed seed, so runs that never call seed repeat the same sequence.
 */
#include "platform/core/PlatformRandom.h"

#include <random>
#include <utility>

namespace carom {
namespace {

std::mt19937_64& generator() {
  static std::mt19937_64 engine(0x5eedu);
  return engine;
}

PlatformRandom::Source& injected() {
  static PlatformRandom::Source source;
  return source;
}

}  // namespace

float PlatformRandom::value() {
  if (injected()) return injected()();
  // 24 bits: every float in [0, 1] this yields is exact, 1 included.
  return static_cast<float>(generator()() >> 40) / static_cast<float>((1u << 24) - 1);
}

// With min 2 and max 6, a draw of 0.25 gives 3.
float PlatformRandom::range(float min, float max) { return min + (max - min) * value(); }

void PlatformRandom::seed(std::uint64_t seed) { generator().seed(seed); }

void PlatformRandom::setSource(Source source) { injected() = std::move(source); }

}  // namespace carom
