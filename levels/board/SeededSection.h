#pragma once

#include <cstdint>
#include <string_view>

#include "engine/random/KuldraRandom.h"

namespace carom {

// Seeds the shared random facade for its lifetime and always drops the seed on the way out, so a
// failed seeded build cannot leave later draws predictable.
class SeededSection {
 public:
  explicit SeededSection(std::uint64_t seed) { KuldraRandom::Init(seed); }
  explicit SeededSection(std::string_view seed) { KuldraRandom::Init(seed); }
  ~SeededSection() { KuldraRandom::Clear(); }
  SeededSection(const SeededSection&) = delete;
  SeededSection& operator=(const SeededSection&) = delete;
};

}  // namespace carom
