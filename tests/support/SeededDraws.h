#pragma once

#include <cstdint>

#include "engine/random/KuldraRandom.h"

namespace carom::testing {

// How many outputs the seeded facade has used since Init(seed): matches its next output against a
// fresh generator. Consumes one output; -1 when nothing matches within the limit.
inline int drawsSinceInit(std::uint64_t seed, int limit = 1000) {
  if (!KuldraRandom::generator) return -1;
  const std::uint64_t next = KuldraRandom::generator->Next();
  PRNG reference(false, seed);
  for (int n = 0; n < limit; ++n) {
    if (reference.Next() == next) return n;
  }
  return -1;
}

// Ends every seeded section a test opens.
struct SeedGuard {
  explicit SeedGuard(std::uint64_t seed) { KuldraRandom::Init(seed); }
  ~SeedGuard() { KuldraRandom::Clear(); }
  SeedGuard(const SeedGuard&) = delete;
  SeedGuard& operator=(const SeedGuard&) = delete;
};

}  // namespace carom::testing
