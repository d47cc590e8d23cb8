/*
 * Tests a sine table that answers sine and cosine lookups by turning an angle in radians into a
 * step index. Cosine reads the same table a quarter turn further on. The tests cover the default
 * table, other step sizes, angles far outside one turn, and inputs that are not usable numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/logging/KDebug.h"
#include "engine/math/SinCosLUT.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

constexpr float kPi = 3.14159265f;

// Which table entry a lookup read, found by value (the default table's entries are distinct
// within a quarter turn, which is all these cases need).
int entryOf(const SinCosLUT& lut, float value) {
  const auto& table = lut.GetSinLUT();
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i] == value) return static_cast<int>(i);
  return -1;
}

TEST(SinCosLUT, DefaultTableHasAQuarterTurnOffsetOf360Steps) {
  const SinCosLUT& lut = SinCosLUT::GetDefaultInstance();
  EXPECT_EQ(&lut, &SinCosLUT::GetDefaultInstance());
  // 360 degrees / 0.25 degrees a step = 1440 entries, so entry 360 is 90 degrees.
  EXPECT_EQ(lut.GetPeriod(), 1440);
  EXPECT_EQ(lut.GetSinLUT().size(), 1440u);
  EXPECT_FLOAT_EQ(lut.GetPrecision(), 0.25f);
  EXPECT_EQ(lut.GetSinLUT()[360], 1.0f);
}

TEST(SinCosLUT, LooksUpTheEntryAtOrBelowTheAngle) {
  struct Case {
    float theta;
    float sin;
    float cos;
  };
  // For pi / 2 the sine reads entry 360 and the cosine entry 360 + 360 = 720. For -pi / 2 the
  // index becomes 1440 - 360 = 1080, and its cosine wraps round to entry 0.
  const Case cases[] = {
      {0.0f, 0.0f, 1.0f},
      {kPi / 2, 1.0f, SinCosLUT::GetDefaultInstance().GetSinLUT()[720]},
      {kPi, SinCosLUT::GetDefaultInstance().GetSinLUT()[720], -1.0f},
      {2 * kPi, 0.0f, 1.0f},  // 1440 steps wrap to entry 0
      {0.001f, 0.0f, 1.0f},   // below one step
      {-kPi / 2, SinCosLUT::GetDefaultInstance().GetSinLUT()[1080], 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(SinCosLUT::Sine(c.theta), c.sin) << c.theta;
    EXPECT_NEAR(SinCosLUT::Cosine(c.theta), c.cos, 1e-6f) << c.theta;
  }
}

TEST(SinCosLUT, NegativeAnglesAreRaisedByWholeTurns) {
  const SinCosLUT& lut = SinCosLUT::GetDefaultInstance();
  // -0.1 rad is about -22.9 steps; adding 1440 gives 1417.1, which is cut to 1417.
  EXPECT_EQ(entryOf(lut, lut.Sin(-0.1f)), 1417);
  EXPECT_NEAR(lut.Sin(-0.1f), -0.1f, 0.005f);
}

TEST(SinCosLUT, OtherPrecisionsTruncateTheEntryCount) {
  const SinCosLUT oneDegree(1.0f);
  EXPECT_EQ(oneDegree.GetPeriod(), 360);
  EXPECT_FLOAT_EQ(oneDegree.Cos(0.0f), 1.0f);  // the quarter offset is 90 steps
  EXPECT_FLOAT_EQ(oneDegree.Sin(kPi / 2), 1.0f);
  // 360 / 0.7 is about 514.3, cut to 514.
  EXPECT_EQ(SinCosLUT(0.7f).GetPeriod(), 514);
}

TEST(SinCosLUT, HugeAndNonFiniteAnglesStillGiveAnEntry) {
  const SinCosLUT& lut = SinCosLUT::GetDefaultInstance();
  // One step is about 0.0044 rad, so rounding down to an entry stays well within the tolerance of
  // 0.01.
  for (float theta : {-2000.0f, 1e7f, -1e7f, 3e8f, -3e8f}) {
    EXPECT_NEAR(lut.Sin(theta), static_cast<float>(std::sin(static_cast<double>(theta))), 0.01f) << theta;
    EXPECT_NEAR(lut.Cos(theta), static_cast<float>(std::cos(static_cast<double>(theta))), 0.01f) << theta;
  }
  // At this size only a valid table entry is asked for, not an accurate sine.
  for (float theta : {1e30f, -1e30f, std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()}) {
    EXPECT_GE(entryOf(lut, lut.Sin(theta)), 0) << theta;
  }
  EXPECT_EQ(lut.Sin(std::numeric_limits<float>::quiet_NaN()), 0.0f);
  EXPECT_EQ(lut.Sin(-std::numeric_limits<float>::infinity()), 0.0f);
}

TEST(SinCosLUT, APrecisionThatCannotMakeATableFallsBackToTheDefault) {
  KDebug::SetLogLevel(KDebug::LogLevel::All);
  Log::Capture capture;
  // 400 degrees a step gives 360 / 400 = 0.9, cut to no entries at all. The others give no
  // positive count either.
  for (float precision : {0.0f, -1.0f, 400.0f, std::numeric_limits<float>::quiet_NaN()}) {
    const SinCosLUT lut(precision);
    EXPECT_EQ(lut.GetPeriod(), 1440) << precision;
  }
  EXPECT_EQ(capture.count("[SinCosLUT] Precision"), 4u);
  KDebug::SetLogLevel(KDebug::LogLevel::None);
}

}  // namespace
}  // namespace carom
