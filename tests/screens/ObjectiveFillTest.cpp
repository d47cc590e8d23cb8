/*
 * Checks that ObjectiveFill::of gives a finite fill between 0 and 1 for ordinary and odd counts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "screens/continue/ObjectiveFill.h"

namespace carom {
namespace {

TEST(ObjectiveFill, IsAFractionAndNeverANumberFromNothing) {
  // 12 of 10 stops at 1 and -2 is raised to 0. With a total of 0, the met flag alone decides
  // between empty and full.
  const struct {
    int current;
    int total;
    bool met;
    float fill;
  } cases[] = {{0, 10, false, 0.0f}, {5, 10, false, 0.5f}, {12, 10, true, 1.0f}, {0, 0, false, 0.0f},
               {0, 0, true, 1.0f},   {3, -99999, false, 0.0f}, {-2, 10, false, 0.0f}};
  for (const auto& c : cases) {
    const float fill = ObjectiveFill::of(c.current, c.total, c.met);
    EXPECT_TRUE(std::isfinite(fill));
    EXPECT_FLOAT_EQ(fill, c.fill) << c.current << "/" << c.total;
  }
}

}  // namespace
}  // namespace carom
