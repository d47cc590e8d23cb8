/*
 * Checks the table of named easing curves, both as shipped in the assets and as parsed from
 * damaged input. Reading yields an array indexed by curve type; an entry that is absent or
 * malformed becomes linear and is logged, so callers get a usable curve either way. The log level
 * is global, so it is raised for the capture and lowered at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/logging/KDebug.h"
#include "engine/scheduling/SharedCurves.h"
#include "platform/log/Log.h"

namespace carom {
namespace {

TEST(SharedCurves, ShippedCurvesRunFromZeroToOneAndHoldAfterwards) {
  KDebug::SetLogLevel(KDebug::LogLevel::All);
  Log::Capture log;
  const auto curves = SharedCurves::read(std::string(CAROM_ASSETS) + "/curves/shared-curves.json");
  // The streamed message is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(log.entries().empty()) << log.entries().front().message;
  for (int type = 0; type < kAnimationCurveTypeCount; ++type) {
    const AnimationCurve& curve = curves[static_cast<std::size_t>(type)];
    const auto name = kAnimationCurveTypeNames[static_cast<std::size_t>(type)];
    EXPECT_GE(curve.keys().size(), 2u) << name;
    EXPECT_FLOAT_EQ(curve.evaluate(0.0f), 0.0f) << name;
    EXPECT_FLOAT_EQ(curve.evaluate(1.0f), 1.0f) << name;
    // Just past the end the value must hold at 1, since a tween passes fraction 1 before it
    // completes.
    EXPECT_FLOAT_EQ(curve.evaluate(1.05f), 1.0f) << name;
  }
  EXPECT_LT(curves[static_cast<std::size_t>(AnimationCurveType::easeIn)].evaluate(0.5f), 0.5f);
  EXPECT_GT(curves[static_cast<std::size_t>(AnimationCurveType::easeOut)].evaluate(0.5f), 0.5f);
  EXPECT_GT(curves[static_cast<std::size_t>(AnimationCurveType::overshoot)].evaluate(0.7f), 1.0f);
  KDebug::SetLogLevel(KDebug::LogLevel::None);
}

TEST(SharedCurves, UnreadableCurvesStayLinearWithALogLine) {
  KDebug::SetLogLevel(KDebug::LogLevel::All);
  Log::Capture log;
  const auto curves = SharedCurves::parse(R"({
    "easeIn": [{"time": 0, "value": 0}, {"time": 1, "value": 1, "in": 2, "out": 2}],
    "bounce": [{"time": "soon", "value": 0}],
    "ring": 5
  })");
  // With a flat start and an end slope of 2, the Hermite midpoint is 0.5 - 0.125 * 2 = 0.25; a
  // linear fallback would give 0.5.
  EXPECT_NEAR(curves[static_cast<std::size_t>(AnimationCurveType::easeIn)].evaluate(0.5f), 0.25f, 1e-6f);
  EXPECT_FLOAT_EQ(curves[static_cast<std::size_t>(AnimationCurveType::bounce)].evaluate(0.3f), 0.3f);
  EXPECT_TRUE(log.contains("[AnimationHelper] Cannot read the shared curve bounce; it stays linear"));
  EXPECT_TRUE(log.contains("[AnimationHelper] Cannot read the shared curve ring; it stays linear"));
  // linear is absent from the JSON, and an absent curve is logged like a malformed one.
  EXPECT_TRUE(log.contains("[AnimationHelper] Cannot read the shared curve linear; it stays linear"));

  log.clear();
  const auto broken = SharedCurves::parse("not json");
  EXPECT_FLOAT_EQ(broken[0].evaluate(0.4f), 0.4f);
  EXPECT_TRUE(log.contains("[AnimationHelper] The shared curves are not a JSON object"));
  SharedCurves::read("/nonexistent/curves.json");
  EXPECT_TRUE(log.contains("[AnimationHelper] Cannot open the shared curves /nonexistent/curves.json"));
  KDebug::SetLogLevel(KDebug::LogLevel::None);
}

}  // namespace
}  // namespace carom
