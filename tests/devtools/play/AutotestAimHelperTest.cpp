/*
 * Gives AutotestAimHelper shots with made-up bounce points and checks which one it keeps as the
 * best, then draws random angles to check their range.
 */
#include <gtest/gtest.h>

#include <vector>

#include "devtools/play/AutotestAimHelper.h"
#include "platform/core/GameObject.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

// The score is spread over the bounces, so an empty list and a list of zeros both score nothing.
AutotestDragInfo shotScoring(float angle, std::vector<int> bouncePoints) {
  AutotestDragInfo shot(angle);
  for (const int points : bouncePoints) {
    AutotestBounceInfo bounce;
    bounce.points = points;
    shot.bounces.push_back(bounce);
  }
  return shot;
}

TEST(AutotestAimHelperTest, TheBestShotScoresMostAndOfEqualScoresTheEarliestStays) {
  TestGame game;
  auto* helper = GameObject::create("AutotestAimHelper")->addComponent<AutotestAimHelper>();
  helper->recordShot(shotScoring(-60.0f, {}));
  helper->recordShot(shotScoring(-40.0f, {0, 0}));
  EXPECT_FALSE(helper->bestShot) << "a shot that scores nothing is never the best";

  // These score 9, 9, 1000 and 1000. A tie does not replace the best, so the 1000 at angle 20
  // stays and the later 999 + 1 at angle 40 loses.
  helper->recordShot(shotScoring(-20.0f, {8, 1}));
  helper->recordShot(shotScoring(0.0f, {9}));
  helper->recordShot(shotScoring(20.0f, {1000}));
  helper->recordShot(shotScoring(40.0f, {999, 1}));
  ASSERT_TRUE(helper->bestShot);
  EXPECT_FLOAT_EQ(helper->bestShot->launchAngle, 20.0f);
  EXPECT_EQ(helper->highestPoints, 1000);
  // Shots that score nothing are listed too.
  EXPECT_EQ(helper->dragInfoList.size(), 6u);

  helper->rotStart = -85.0f;
  helper->rotEnd = 85.0f;
  for (int draw = 0; draw < 20; ++draw) {
    const float angle = helper->chooseRandom();
    EXPECT_GE(angle, -85.0f);
    EXPECT_LE(angle, 85.0f);
  }
}

}  // namespace
}  // namespace carom
