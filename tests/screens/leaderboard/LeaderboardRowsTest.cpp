/*
 * Builds leaderboard rows from their registered recipes and checks what they show for an entry,
 * how they animate and how they hold a player's picture. The fixture supplies a headless renderer,
 * the shipped texts and a root to hang the rows on; tests then make a row, hand it an entry and
 * step the game until fades and moves have run. Only the picture test adds a backend, together
 * with a fixed clock and a file in the avatar cache.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/RawImage.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/capture/FrameCapture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderSystem.h"
#include "screens/leaderboard/GameSparksLevelDisplay.h"
#include "screens/leaderboard/GameSparksScoreDisplay.h"
#include "screens/leaderboard/LeaderboardStripTemplate.h"
#include "services/backend/AvatarTexture.h"
#include "services/backend/GameSparksController.h"
#include "tests/foundation/clock/ClockFakes.h"
#include "tests/support/ShippedTexts.h"
#include "tests/support/TestGame.h"
#include "ui/localization/LocalizationController.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/movers/BBFloatyNoRotation.h"

namespace carom {
namespace {

// The rows as their recipes build them, with the shipped English texts, in a headless game (without
// a backend unless a test adds one, so without pictures).
class LeaderboardRowsTest : public ::testing::Test {
 protected:
  // The render system is added in the constructor, so it is there before SetUp creates the first
  // object.
  LeaderboardRowsTest() {
    game.game().addSystem<RenderSystem>(RenderSurfaceOptions{.headless = true, .width = 270, .height = 480});
  }
  void SetUp() override {
    LeaderboardStripTemplate::registerRow();
    useShippedTexts();
    // A key without a text becomes an empty string instead of an error.
    LocalizedTextLookup::setSource(
        [](std::string_view key) { return LocalizationController::stringForKey(key).value_or(std::string()); });
    root = GameObject::create("Rows");
    root->addComponent<RectTransform>();
  }
  // The source is static and would otherwise carry over into tests that follow in the same
  // process.
  void TearDown() override { LocalizedTextLookup::setSource({}); }
  template <class Row>
  Row* make(const char* recipe) {
    return instantiate(recipe, root->transform())->template getComponent<Row>();
  }
  // The user id is derived from the rank, so entry(1, ...) is always "user-1". The picture test
  // relies on this to match a row with its cached file.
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
  // One row takes all the entries, so nothing may linger from the one before. Negative ranks and
  // scores show dashes, and so does a score of 0, though assignedScore keeps the raw number. A
  // name is cut at its first space, except that a leading space would leave nothing, so that name
  // stays whole.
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

  // Read before the animation starts, because the animation sets the preferred width to 0 and must
  // grow back to this value.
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
  // The shake moves the body by its local position, so the resting place is noted first. After 20
  // frames the body must be away from it, after 40 more exactly back.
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
  // The level travels in the entry's score field, so a score of 12 reads "Lv 12" and -1 reads as
  // dashes.
  row->ShowDisplay(entry(2, 12, false, "Grace Hopper"));
  EXPECT_EQ(row->rankLabel->text, "2");
  EXPECT_EQ(row->nameLabel->text, "Grace");
  EXPECT_EQ(row->levelLabel->text, "Lv 12");
  row->ShowDisplay(entry(-1, -1, true, "Me"));
  EXPECT_EQ(row->rankLabel->text, "--");
  EXPECT_EQ(row->levelLabel->text, "--");
}

TEST_F(LeaderboardRowsTest, ARowShowsThePlayersCachedPictureAndHoldsItAfterTheBackendHasGone) {
  FakeTrustedTime clock;
  // The clock is fixed so that the age of the cached file, stamped below with the same time, does
  // not depend on the day the test runs.
  clock.utc = utcDate("2027-05-10 12:00:00");
  GameObject* backend = GameObject::create("GameSparksController");
  backend->addComponent<GameSparksController>();
  const std::string file = GameSparksController::AvatarTextureLocation("user-1").value_or("");
  // The 64 bytes are 4 x 4 pixels with 4 channels each, and the width of 4 is what identifies this
  // picture later.
  ASSERT_TRUE(FrameCapture::saveJpeg(PixelBuffer{4, 4, std::vector<std::uint8_t>(64, 180)}, file));
  // Written "now" by the test's trusted clock.
  std::filesystem::last_write_time(
      file, std::chrono::time_point_cast<std::filesystem::file_time_type::duration>(
                std::filesystem::file_time_type::clock::from_sys(std::chrono::system_clock::time_point(clock.utc))));
  GameSparksScoreDisplay* row = make<GameSparksScoreDisplay>(LeaderboardStripTemplate::kRowTemplate);
  row->ShowDisplay(entry(1, 10, false, "Ada"));
  ASSERT_TRUE(row->shownPicture());
  EXPECT_EQ(row->shownPicture()->pixels().width, 4);
  EXPECT_TRUE(row->avatarImage->gameObject()->activeSelf());
  // The row has to keep the picture alive by itself: after the backend is destroyed and a frame
  // has passed, its pixels must still be readable.
  destroy(backend);
  game.step();
  EXPECT_EQ(row->shownPicture()->pixels().width, 4);
  // Rank 2 means "user-2", for whom no file was written, so the picture held for the former player
  // has to go.
  row->ShowDisplay(entry(2, 5, false, "Grace"));
  EXPECT_EQ(row->shownPicture(), nullptr) << "nobody else's picture for a player without one";
  EXPECT_FALSE(row->avatarImage->gameObject()->activeSelf());
}

}  // namespace
}  // namespace carom
