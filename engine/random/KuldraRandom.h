#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string_view>

#include "engine/random/PRNG.h"

namespace carom {

// The one door every random draw goes through. Between Init and Clear all draws, whoever makes
// them, advance one seeded sequence, so their order is part of a seeded board. Main thread only.
class KuldraRandom {
 public:
  KuldraRandom() = delete;

  // The old generator goes first, so its seed log is closed before the new one replaces the file.
  static void Init(std::uint64_t seed) {
    Clear();
    generator = std::make_unique<PRNG>(IsLogging, seed);
  }
  static void Init(std::string_view seed) {
    Clear();
    generator = std::make_unique<PRNG>(IsLogging, seed);
  }
  static void Clear() { generator.reset(); }
  // Makes the draws outside Init and Clear repeat from run to run (the command line's seed).
  static void seedUnseeded(std::uint64_t seed) { unseeded().seed(seed); }

  // [0, 1]
  static float value() { return PRNG::fraction(nextRaw()); }
  // [min, max]
  static float Range(float min, float max) { return PRNG::floatRange(PRNG::fraction(nextRaw()), min, max); }
  // [min, max) when max > min
  static std::int32_t Range(std::int32_t min, std::int32_t max) {
    return PRNG::intRange(PRNG::fraction(nextRaw()), min, max);
  }
  static Vector3 onUnitSphere();

  static inline std::unique_ptr<PRNG> generator;
  static inline bool IsLogging = false;

 private:
  static std::uint64_t nextRaw() { return generator ? generator->Next() : unseeded()(); }
  static std::mt19937_64& unseeded();
};

}  // namespace carom
