#include <gtest/gtest.h>

#include <cstdint>

#include "platform/render/TexelWalk.h"

namespace carom {
namespace {

// The steps of from..to where start + i * step lies in [low, high), one by one.
Steps counted(Steps steps, std::int64_t start, std::int64_t step, std::int64_t low, std::int64_t high) {
  Steps found;
  for (int i = steps.from; i <= steps.to; ++i) {
    const std::int64_t at = start + i * step;
    if (at < low || at >= high) continue;
    if (found.empty()) found.from = i;
    found.to = i;
  }
  return found.empty() ? Steps{} : found;
}

// Walks forwards and backwards, by whole texels and fractions of them, that start inside, before,
// after or on the bounds: the bounds come out as counting them one by one gives them.
TEST(TexelWalkTest, StepsWithinBoundsAreThoseCountedOneByOne) {
  std::uint32_t seed = 2024;
  const auto next = [&seed](int below) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<std::int64_t>((seed >> 8) % static_cast<std::uint32_t>(below));
  };
  const std::int64_t steps[] = {kOneTexel, -kOneTexel, 0, 1, -1, 40000, -40000, 90001, -90001, 3 * kOneTexel + 7};
  for (int round = 0; round < 4000; ++round) {
    const std::int64_t step = steps[round % 10];
    const std::int64_t low = next(8) * kOneTexel, high = low + next(40) * kOneTexel + next(3);
    const std::int64_t start = low + (next(60) - 20) * kOneTexel + next(kOneTexel);
    const int from = static_cast<int>(next(6)), to = from + static_cast<int>(next(50)) - 2;
    const Steps want = counted({from, to}, start, step, low, high);
    const Steps got = Steps{from, to}.within(start, step, low, high);
    ASSERT_EQ(got.empty(), want.empty()) << start << " " << step << " " << low << " " << high;
    if (!want.empty()) {
      ASSERT_EQ(got.from, want.from) << start << " " << step << " " << low << " " << high;
      ASSERT_EQ(got.to, want.to) << start << " " << step << " " << low << " " << high;
    }
  }
}

}  // namespace
}  // namespace carom
