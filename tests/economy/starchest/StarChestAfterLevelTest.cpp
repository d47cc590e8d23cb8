/*
 * Wins a real level through the director and then asks the star chest to award its stars while no
 * level button exists to fly them from. The earned stars must still be taken, the caller must
 * still get an answer, and input must not stay blocked.
 */
#include <gtest/gtest.h>

#include <optional>

#include "economy/starchest/StarChestDisplay.h"
#include "economy/starchest/StarChestTemplate.h"
#include "platform/canvas/RectTransform.h"
#include "tests/playfield/director/DirectorFixture.h"

namespace carom::testing {
namespace {

// A won level of the director, then the map screen's star chest without a map to fly from.
class StarChestAfterLevelTest : public DirectorTest {
 protected:
  // The chest is built and moved in before the level is played, and levelSuccess comes after the
  // board has settled, so the stars are already waiting when the test body starts.
  void SetUp() override {
    DirectorTest::SetUp();
    GameObject* slot = GameObject::create("StarChestSlot");
    slot->addComponent<RectTransform>();
    chest = StarChestTemplate::build(slot->transform());
    chest->panelWillMoveIn();
    defineLevel(1, 2, 2, 1);
    startLevel(1);
    throwClearingTheBoard();
    settle(8.0);
    overseer->endings().levelSuccess();
  }
  StarChestDisplay* chest = nullptr;
};

TEST_F(StarChestAfterLevelTest, ALevelWhoseButtonIsNotLoadedAnswersFalseAndLogsIt) {
  const int earned = overseer->starsEarnedThisLevel();
  // Without at least one star the later check for zero would prove nothing.
  ASSERT_GE(earned, 1);
  // An empty optional tells "not answered yet" apart from an answer of false.
  std::optional<bool> flew;
  chest->AwardStarsIfAppropriate(1, [&](bool answer) { flew = answer; });
  EXPECT_EQ(overseer->starsEarnedThisLevel(), 0) << "the earned stars are taken once";
  game.step(3);
  ASSERT_TRUE(flew.has_value());
  EXPECT_FALSE(*flew);
  EXPECT_TRUE(game.log().contains("[StarChestDisplay] Failed to find LevelButton for level number: 1"));
  EXPECT_FALSE(chest->inputBlocker->activeSelf());
}

}  // namespace
}  // namespace carom::testing
