/*
 * Checks the text and arithmetic side of the heads-up display: counters that turn a payload into
 * label text, the level label, star-band progress and the eased fill step. The counter tests build
 * real components inside a TestGame, while the level label, star-band and easing tests call static
 * functions and need no game. Where a test loops over a table, a new case is just a new row.
 */
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <string>
#include <vector>

#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "screens/hud/BigNumberDisplay.h"
#include "screens/hud/FillEaser.h"
#include "screens/hud/RowCountDisplay.h"
#include "screens/hud/ScoreCountDisplay.h"
#include "screens/hud/StarBands.h"
#include "tests/support/TestGame.h"

namespace carom {
namespace {

// Each call makes a separate parentless object, so the labels under test never share a Text.
Text* textOn(const char* name) {
  return RectTransform::create(name, nullptr)->gameObject()->addComponent<Text>();
}

TEST(HudCounters, WriteTheirNumbersAndTheirDefaultsWithoutAPayload) {
  TestGame game;
  auto* score = GameObject::create("Score")->addComponent<ScoreCountDisplay>();
  score->label = Ref<Text>(textOn("ScoreLabel"));
  auto* rows = GameObject::create("Rows")->addComponent<RowCountDisplay>();
  rows->label = Ref<Text>(textOn("RowLabel"));
  const struct {
    std::any payload;
    const char* score;
    const char* rows;
  } cases[] = {{std::any(), "0", "1"}, {std::any(7), "7", "7"}, {std::any(1234567), "1,234,567", "1234567"}};
  // The same two components take the payloads in turn, so each pass also has to replace the former
  // text. An empty payload gives 0 for the score but 1 for the rows, and only the score groups its
  // digits.
  for (const auto& c : cases) {
    score->updateCount(c.payload);
    rows->updateCount(c.payload);
    EXPECT_EQ(score->label->text, c.score);
    EXPECT_EQ(rows->label->text, c.rows);
  }
}

TEST(HudCounters, BigNumbersNameThemselvesFromAMillionOn) {
  TestGame game;
  auto* display = GameObject::create("Big")->addComponent<BigNumberDisplay>();
  display->valueLabel = Ref<Text>(textOn("Value"));
  display->numberNameLabel = Ref<Text>(textOn("Name"));
  display->valueLabelAlone = Ref<Text>(textOn("Alone"));
  display->updateBigNumber(999999.0);
  EXPECT_EQ(display->valueLabelAlone->text, "999,999");
  EXPECT_TRUE(display->valueLabelAlone->gameObject()->activeSelf());
  EXPECT_FALSE(display->valueLabel->gameObject()->activeSelf());
  EXPECT_FALSE(display->numberNameLabel->gameObject()->activeSelf());
  display->updateBigNumber(1000000.0);
  EXPECT_EQ(display->valueLabel->text, "1.000");
  EXPECT_EQ(display->numberNameLabel->text, "million");
  EXPECT_TRUE(display->valueLabel->gameObject()->activeSelf());
  EXPECT_FALSE(display->valueLabelAlone->gameObject()->activeSelf());
  // One label only: the digits stand alone.
  display->useSingleLabel = true;
  display->updateBigNumber(2500000.0);
  EXPECT_EQ(display->valueLabelAlone->text, "2.500");
  EXPECT_TRUE(display->valueLabelAlone->gameObject()->activeSelf());
  EXPECT_FALSE(display->numberNameLabel->gameObject()->activeSelf());
}

TEST(HudCounters, TheLevelLabelCarriesMapAndRevisionOnlyInDevelopmentAndNeverOnAThreeStageLevel) {
  using Style = ScoreCountDisplay::ScoreCountDisplayType;
  const struct {
    bool development;
    const char* revision;
    const char* map;
    Style style;
    const char* shown;
  } cases[] = {{false, "b", "main", Style::Star, "12"},         {true, "b", "main", Style::Star, "12b"},
               {true, "", "", Style::Star, "12"},               {true, "b", "spring", Style::Star, "spring 12b"},
               {true, "b", "spring", Style::DanceOff, "12"},    {false, "b", "spring", Style::Galactic, "12"}};
  // The map "main" adds no prefix while "spring" does, and an empty revision leaves the bare
  // number. The last two rows each fail one condition: the wrong style, then no development build.
  for (const auto& c : cases) {
    ScoreCountDisplay::developmentBuild = c.development;
    EXPECT_EQ(ScoreCountDisplay::levelText(12, c.revision, c.map, c.style), c.shown) << c.map << c.revision;
  }
  // The flag is static, so a value left true would reach later tests in the same process.
  ScoreCountDisplay::developmentBuild = false;
}

TEST(StarBands, PassEqualThresholdsAndNeverDivideAnEmptyBand) {
  const std::vector<int> thresholds{100, 200, 300};
  const struct {
    int score;
    std::vector<int> thresholds;
    int passed;
    float progress;
  } cases[] = {{0, thresholds, 0, 0.0f},        {50, thresholds, 0, 0.5f},      {100, thresholds, 1, 0.0f},
               {150, thresholds, 1, 0.5f},      {300, thresholds, 3, 1.0f},     {999, thresholds, 3, 1.0f},
               {150, {100, 100, 300}, 2, 0.25f}, {50, {0, 0, 100}, 2, 0.5f},    {80, {100, 100, 100}, 0, 0.8f},
               {10, {}, 0, 1.0f}};
  // Progress runs between the last threshold passed and the next one. For 150 over {100, 100, 300}
  // both equal thresholds are passed, then (150 - 100) / (300 - 100) gives 0.25. With no next
  // threshold, as for 300 or an empty list, progress is 1.
  for (const auto& c : cases) {
    const StarBands bands = StarBands::of(c.score, c.thresholds);
    EXPECT_EQ(bands.starsPassed, c.passed) << c.score;
    EXPECT_TRUE(std::isfinite(bands.progress)) << c.score;
    EXPECT_FLOAT_EQ(bands.progress, c.progress) << c.score;
  }
}

TEST(FillEaser, MovesFastWhenFarSlowWhenNearAndNeverOvershoots) {
  // Speed grows linearly with the distance left: at distance 1 the step is 0.1 * (0.5 + 1.5 * 1) =
  // 0.2, at distance 0.1 only 0.065.
  const float far = FillEaser::step(0.0f, 1.0f, 0.5f, 2.0f, 0.1f);
  const float near = FillEaser::step(0.9f, 1.0f, 0.5f, 2.0f, 0.1f) - 0.9f;
  EXPECT_NEAR(far, 0.2f, 1e-5f);
  EXPECT_LT(near, far);
  // The raw step would be 0.1 * (0.5 + 1.5 * 0.02) = 0.053, more than the 0.02 left, so the result
  // stops on the target.
  EXPECT_FLOAT_EQ(FillEaser::step(0.98f, 1.0f, 0.5f, 2.0f, 0.1f), 1.0f);
  EXPECT_FLOAT_EQ(FillEaser::step(0.5f, 0.2f, 0.5f, 2.0f, 0.1f), 0.5f - 0.1f * (0.5f + 1.5f * 0.3f));
}

}  // namespace
}  // namespace carom
