#include <gtest/gtest.h>

#include <string>

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "screens/leaderboard/GameSparksLevelDisplay.h"
#include "screens/leaderboard/GameSparksScoreDisplay.h"
#include "screens/leaderboard/LeaderboardStripTemplate.h"
#include "tests/support/ShippedTexts.h"
#include "tests/support/TestGame.h"
#include "ui/localization/LocalizationController.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/movers/BBFloatyNoRotation.h"

namespace carom {
namespace {

// The rows as their recipes build them, with the shipped English texts, in a headless game without
// a backend (so no pictures).
class LeaderboardRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LeaderboardStripTemplate::registerRow();
    useShippedTexts();
    LocalizedTextLookup::setSource(
        [](std::string_view key) { return LocalizationController::stringForKey(key).value_or(std::string()); });
    root = GameObject::create("Rows");
    root->addComponent<RectTransform>();
  }
  void TearDown() override { LocalizedTextLookup::setSource({}); }
  template <class Row>
  Row* make(const char* recipe) {
    return instantiate(recipe, root->transform())->template getComponent<Row>();
  }
  static LeaderboardEntry entry(int rank, int score, bool me, std::string name) {
    return LeaderboardEntry{rank, score, me, std::move(name), "user-" + std::to_string(rank), ""};
  }

  TestGame game;
  GameObject* root = nullptr;
};

TEST_F(LeaderboardRowsTest, ScoreRowsShowRankFirstNameAndGroupedScoreOrDashes) {
  const struct {
    LeaderboardEntry entry;
    const char* rank;
    const char* name;
    const char* score;
  } cases[] = {
      {entry(3, 1234567, false, "Ada Lovelace"), "3", "Ada", "1,234,567"},
      {entry(-1, -1, true, "Player-abc123"), "--", "Player-abc123", "--"},
      {entry(12, 0, false, " leading blank"), "12", " leading blank", "--"},
  };
  GameSparksScoreDisplay* row = make<GameSparksScoreDisplay>(LeaderboardStripTemplate::kRowTemplate);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry.name);
    row->ShowDisplay(c.entry);
    EXPECT_EQ(row->rankLabel->text, c.rank);
    EXPECT_EQ(row->nameLabel->text, c.name);
    EXPECT_EQ(row->scoreLabel->text, c.score);
    EXPECT_EQ(row->assignedScore, c.entry.Score);
    EXPECT_EQ(row->shownPicture(), nullptr);
  }
  row->ShowEmptyDisplay();
  EXPECT_EQ(row->nameLabel->text, "--");
  EXPECT_EQ(row->assignedScore, 0);
}

TEST_F(LeaderboardRowsTest, AFilledRowFadesUpAndAFreshScoreGrowsInThenTheOvertakenRowShakesBackHome) {
  GameSparksScoreDisplay* row = make<GameSparksScoreDisplay>(LeaderboardStripTemplate::kRowTemplate);
  row->ShowDisplay(entry(1, 500, true, "Me"));
  EXPECT_FLOAT_EQ(row->canvasGroup->alpha, 0.0f);
  game.step(40);
  EXPECT_FLOAT_EQ(row->canvasGroup->alpha, 1.0f);

  const float full = row->itemLayout->preferredWidth;
  bool grown = false;
  row->runShowAnimation([&] { grown = true; });
  EXPECT_FLOAT_EQ(row->itemLayout->preferredWidth, 0.0f);
  game.step(10);
  EXPECT_FLOAT_EQ(row->itemLayout->preferredWidth, 0.0f) << "the grow waits a quarter second";
  game.step(60);
  EXPECT_FLOAT_EQ(row->itemLayout->preferredWidth, full);
  EXPECT_FLOAT_EQ(row->gameObject()->getComponent<RectTransform>()->sizeDelta.x, full);
  EXPECT_TRUE(grown);

  Transform* body = row->affectedShake->transform();
  const Vector3 home = body->localPosition();
  row->runAffectedAnimation();
  game.step(20);
  EXPECT_TRUE(row->affectedShake->enabled());
  EXPECT_NE(body->localPosition(), home);
  game.step(40);
  EXPECT_FALSE(row->affectedShake->enabled());
  EXPECT_EQ(body->localPosition(), home);

  // A row without a layout to grow never runs its completion.
  row->itemLayout = Ref<LayoutElement>();
  bool called = false;
  row->runShowAnimation([&] { called = true; });
  game.step(90);
  EXPECT_FALSE(called);
}

TEST_F(LeaderboardRowsTest, LevelRowsShowTheLevelReachedOrDashes) {
  GameSparksLevelDisplay* row = make<GameSparksLevelDisplay>(LeaderboardStripTemplate::kLevelRowTemplate);
  row->ShowDisplay(entry(2, 12, false, "Grace Hopper"));
  EXPECT_EQ(row->rankLabel->text, "2");
  EXPECT_EQ(row->nameLabel->text, "Grace");
  EXPECT_EQ(row->levelLabel->text, "Lv 12");
  row->ShowDisplay(entry(-1, -1, true, "Me"));
  EXPECT_EQ(row->rankLabel->text, "--");
  EXPECT_EQ(row->levelLabel->text, "--");
}

}  // namespace
}  // namespace carom
