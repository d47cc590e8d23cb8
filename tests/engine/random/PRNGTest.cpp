/*
 * Pins down the generator's exact outputs and the conversions from a 64-bit output to fractions,
 * integers, points and colours. The static conversions are tested on chosen inputs. Draws are
 * tested by running generators with equal seeds side by side, which also shows how many outputs a
 * call takes, because one too many or too few puts the pair out of step.
 */
#include "engine/random/PRNG.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace carom {
namespace {

TEST(PRNGTest, SeedZeroActsAsSeedFour) {
  PRNG four(false, 4);
  PRNG zero(false, std::uint64_t{0});
  EXPECT_EQ(four.Next(), 13444781492640027023ULL);
  EXPECT_EQ(zero.Next(), 13444781492640027023ULL);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(four.Next(), zero.Next());
}

TEST(PRNGTest, SameSeedSameSequenceAndReseedRestarts) {
  PRNG a(false, 987654321);
  PRNG b(false, 987654321);
  std::uint64_t first[20];
  for (auto& out : first) {
    out = a.Next();
    EXPECT_EQ(out, b.Next());
  }
  a.seed(987654321);
  for (auto out : first) EXPECT_EQ(a.Next(), out);
}

TEST(PRNGTest, TextHash) {
  struct Case {
    std::string text;
    std::int32_t hash;
  };
  const Case cases[] = {
      {"", 371857150},
      {"abc", 1099313834},
      // Hashing stops at a zero unit.
      {std::string("abc\0def", 7), 1099313834},
      // Non-ASCII text hashes its UTF-16 units (é is one unit, the emoji a surrogate pair).
      {"20261226", -340447639},
      {"daily-\xC3\xA9\xF0\x9F\x98\x80", -1389052432},
  };
  for (const auto& c : cases) EXPECT_EQ(PRNG::hashText(c.text), c.hash) << c.text;
}

TEST(PRNGTest, NegativeTextHashSeedsSignExtended) {
  PRNG fromText(false, std::string_view("20261226"));
  // Widening through int64 fills the upper 32 bits with ones; a zero-extended hash would be a
  // different seed.
  const auto extended = static_cast<std::uint64_t>(std::int64_t{-340447639});
  ASSERT_EQ(extended >> 32, 0xFFFFFFFFULL);
  PRNG fromNumber(false, extended);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(fromText.Next(), fromNumber.Next());
}

TEST(PRNGTest, FractionRoundsThroughDoubleAndFloat) {
  struct Case {
    std::uint64_t n;
    float expected;
  };
  const std::uint64_t top = 0xFFFFFFFFFFFFFFFFULL;
  // Just below 2^64 doubles are 2^11 apart, and fractions round up to 1.0f from 1 - 2^-25, that is
  // from 2^64 - 2^39. An n that is 2^10 short of this is a tie between two doubles and goes to the
  // even one, here the upper. So firstOne is 2^64 - 2^39 - 2^10, and one less gives the float just
  // below 1.
  const std::uint64_t firstOne = top - (1ULL << 39) - (1ULL << 10) + 1;
  const Case cases[] = {
      {0, 0.0f},
      {1ULL << 63, 0.5f},
      {top, 1.0f},
      {firstOne, 1.0f},
      {firstOne - 1, std::nextafter(1.0f, 0.0f)},
  };
  for (const auto& c : cases) EXPECT_EQ(PRNG::fraction(c.n), c.expected) << c.n;
}

TEST(PRNGTest, DoubleConversionRoundsLikeACast) {
  PRNG g(false, 3);
  // From 2^63 on the step is 2048: +1025 is just past half and rounds up, +3072 is a tie that goes
  // to +4096. The value ending in FC00 is the last tie before 2^64 and rounds up to it; the one
  // ending in FBFF just misses it.
  const std::uint64_t edges[] = {0, 1, 0xFFFFFFFFULL, 1ULL << 53, (1ULL << 53) + 1, (1ULL << 63) + 1025,
                                 (1ULL << 63) + 3072, 0xFFFFFFFFFFFFFBFFULL, 0xFFFFFFFFFFFFFC00ULL, ~0ULL};
  for (auto n : edges) EXPECT_EQ(PRNG::toDouble(n), static_cast<double>(n)) << n;
  for (int i = 0; i < 100000; ++i) {
    const std::uint64_t n = g.Next();
    ASSERT_EQ(PRNG::toDouble(n), static_cast<double>(n)) << n;
    ASSERT_EQ(PRNG::toDouble(n >> 11), static_cast<double>(n >> 11)) << n;
  }
}

TEST(PRNGTest, IntegerRangeNeverReachesMaxAboveMin) {
  struct Case {
    float fraction;
    std::int32_t min, max, expected;
  };
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  // The result is min plus the fraction of the span, cut to an integer: 0.99 of 0 to 10 gives 9.9
  // and so 9, and 0.25 of -8 to 8 gives -8 + 4 = -4.
  const Case cases[] = {
      {0.0f, 0, 10, 0},
      {0.99f, 0, 10, 9},
      {1.0f, 0, 10, 9},  // held below max
      {1.0f, 0, 1, 0},
      {0.5f, 3, 3, 3},
      {1.0f, 3, 3, 3},
      {0.25f, -8, 8, -4},
      {1.0f, 10, 0, 0},  // max ≤ min: max only at a fraction of 1
      {0.5f, 10, 0, 5},
      {0.5f, kMin, kMax, 0},  // a span wider than int32 stays inside the range
      {1.0f, kMin, kMax, kMax - 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PRNG::intRange(c.fraction, c.min, c.max), c.expected) << c.fraction << " " << c.min << " " << c.max;
  }
}

TEST(PRNGTest, RangesAndValueShareOneFractionPerDraw) {
  PRNG a(false, 77);
  PRNG b(false, 77);
  PRNG c(false, 77);
  // The three generators take one output each per round; an extra draw in one would pull it out of
  // step from the next round on.
  for (int i = 0; i < 32; ++i) {
    const float value = a.value();
    EXPECT_EQ(b.Range(0.0f, 1.0f), value);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(c.Float(3.0f)), std::bit_cast<std::uint32_t>(value * 3.0f));
  }
  PRNG d(false, 77);
  EXPECT_EQ(d.Range(3, 3), 3);
  PRNG e(false, 77);
  e.Next();
  EXPECT_EQ(d.Next(), e.Next()) << "Range(3, 3) still uses one output";
}

TEST(PRNGTest, SphereAndColourDrawCounts) {
  PRNG g(false, 5);
  PRNG reference(false, 5);
  for (int i = 0; i < 50; ++i) {
    const auto p = g.insideUnitSphere();
    EXPECT_LE(p.x * p.x + p.y * p.y + p.z * p.z, 1.0f);
    const auto q = g.onUnitSphere();
    EXPECT_NEAR(std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z), 1.0f, 1e-5f);
  }
  // Each attempt takes three outputs; count them on the reference.
  for (int i = 0; i < 100; ++i) {
    // Repeats the rejection by hand: coordinates are mapped from 0..1 to -1..1, and points outside
    // the unit ball are thrown away. The 50 rounds of two calls above make the 100 accepted
    // points.
    for (;;) {
      const float x = 2.0f * PRNG::fraction(reference.Next()) - 1.0f;
      const float y = 2.0f * PRNG::fraction(reference.Next()) - 1.0f;
      const float z = 2.0f * PRNG::fraction(reference.Next()) - 1.0f;
      if (x * x + y * y + z * z <= 1.0f) break;
    }
  }
  EXPECT_EQ(g.Next(), reference.Next());

  // Equal lower and upper bounds fix each component, whatever is drawn.
  const auto red = g.ColorHSV(0, 0, 1, 1, 1, 1, 0.5f, 0.5f);
  EXPECT_EQ(red.r, 1.0f);
  EXPECT_EQ(red.g, 0.0f);
  EXPECT_EQ(red.b, 0.0f);
  EXPECT_EQ(red.a, 0.5f);
  const auto cyan = g.ColorHSV(0.5f, 0.5f, 1, 1, 2, 2);  // values above 1 are not clamped
  EXPECT_EQ(cyan.r, 0.0f);
  EXPECT_EQ(cyan.g, 2.0f);
  EXPECT_EQ(cyan.b, 2.0f);
  // Two colours were drawn since the generators last matched, hence 2 x 4 = 8 outputs.
  for (int i = 0; i < 8; ++i) reference.Next();
  EXPECT_EQ(g.Next(), reference.Next()) << "four outputs per colour";
}

}  // namespace
}  // namespace carom
