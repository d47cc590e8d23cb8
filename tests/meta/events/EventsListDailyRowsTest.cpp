/*
 * Opens the events list with its daily challenge, leaderboard and heroes journey rows and checks
 * when each is shown and what it offers. Level progress, trusted time, config switches and stored
 * results decide this, mostly at the moment the list opens, so tests change a condition, close the
 * list and open it again. The device is in another time zone than UTC, because the daily challenge
 * turns over at local midnight.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/clock/TimeController.h"
#include "meta/events/DailyEvents.h"
#include "meta/events/EventsListDailyChallengeItem.h"
#include "meta/events/EventsListDailyLeaderboardItem.h"
#include "meta/events/EventsListHeroesJourneyItem.h"
#include "meta/events/EventsListPanel.h"
#include "meta/events/EventsScreensBuilder.h"
#include "meta/mapscreen/MapLessons.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/Templates.h"
#include "platform/device/Preferences.h"
#include "platform/render/RenderSystem.h"
#include "tests/meta/events/EventsTestScene.h"
#include "tests/support/ShippedTexts.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelHelper.h"

namespace carom {
namespace {

// The events list with the shipped daily challenge, the device five hours behind UTC.
class EventsListDailyRowsTest : public EventsTestScene {
 protected:
  void SetUp() override {
    EventsTestScene::SetUp();
    render = &game.game().addSystem<RenderSystem>(RenderSurfaceOptions{.headless = true, .width = 1080, .height = 1920});
    useShippedTexts();
    // The lookup falls back to the key itself when there is no text, so a missing entry shows up
    // as a readable key.
    LocalizedTextLookup::setSource(
        [](std::string_view key) { return LocalizationController::stringForKey(key).value_or(std::string(key)); });
    menu = MenuController::createInterfaceRoot();
    GameObject* root = menu->gameObject();
    // The screens are built under the root before the menu starts, so that it can find their
    // panels. The list is hidden at first, hence the search that includes inactive objects.
    EventsScreensBuilder::build(root->transform());
    menu->bootstrap();
    list = findObjectOfType<EventsListPanel>(true);
    setKey("show daily challenge in release", "true");
    setKey("daily challenge map", "dailychallenge");
    setKey("daily challenge after level", "3");
    setKey("show daily seeded in release", "true");
    setKey("daily seeded map", "dailyseeded");
    setKey("GameSparksApiKey", "local");
    setKey("enable GameSparks", "true");
    setKey("enable daily seeded leaderboard", "true");
    // Nine in the evening UTC is four in the afternoon on the device, so both are still on 1
    // March.
    clock.utc = at("2027-03-01 09:00:00 pm");
    bootWith("defineEvent\tdailychallenge\tdailychallenge\tnone\t1\t7\n" +
             schedule("dailychallenge", "2027-01-01 12:00:00 am", "2027-12-31 11:59:59 pm", true, "dailychallenge"));
  }

  void TearDown() override {
    // The text source and the templates are held globally, so they are cleared before the scene
    // they were set up for is taken down.
    LocalizedTextLookup::setSource({});
    Templates::clear();
    EventsTestScene::TearDown();
  }

  void openList() {
    MenuController::showUI(EventsListPanel::kPanelName);
    // Thirty frames give the panel time to open before anything is read from it.
    game.step(30);
  }

  bool challengeRowShown() const { return list->dailyChallengeListItem->gameObject()->activeSelf(); }
  bool leaderboardRowShown() const { return list->dailyLeaderboardListItem->gameObject()->activeSelf(); }

  // In this notation a positive number means hours behind UTC. As a member, the zone is already
  // set when SetUp runs and lasts until after TearDown.
  ScopedTimeZone zone{"XST5"};
  RenderSystem* render = nullptr;
  MenuController* menu = nullptr;
  EventsListPanel* list = nullptr;
};

TEST_F(EventsListDailyRowsTest, TheChallengeRowWaitsForItsLevelAndTrustedTime) {
  completeLevelsUpTo(1);
  openList();
  EXPECT_FALSE(challengeRowShown()) << "highest unlocked level 2, the challenge opens at 3";
  MenuController::popUI();
  game.step(30);
  // The level is now high enough, so the missing trusted time is the only thing that can keep the
  // row hidden.
  clock.ready = false;
  completeLevelsUpTo(2);
  openList();
  EXPECT_FALSE(challengeRowShown());
  MenuController::popUI();
  game.step(30);
  clock.ready = true;
  openList();
  EXPECT_TRUE(challengeRowShown());
}

TEST_F(EventsListDailyRowsTest, AWonChallengeWaitsForTheNextLocalDay) {
  completeLevelsUpTo(5);
  openList();
  EventsListDailyChallengeItem* row = list->dailyChallengeListItem.get();
  ASSERT_TRUE(challengeRowShown());
  EXPECT_TRUE(row->showsPlayable());
  EXPECT_TRUE(row->playButton->activeSelf());
  EXPECT_EQ(row->finishesInLabelText->text, "Ends in");
  if (const char* keep = std::getenv("CAROM_KEEP_SCREENSHOTS")) render->saveCapture(std::filesystem::path(keep) / "events_list_daily_1080x1920.png");

  TimeController::didCompleteDailyChallenge();
  // The open row refreshes itself at intervals; seventy frames are enough for one refresh, without
  // reopening the list.
  game.step(70);
  EXPECT_FALSE(row->showsPlayable());
  EXPECT_FALSE(row->playButton->activeSelf());
  EXPECT_EQ(row->finishesInLabelText->text, "Starts in");
  // Local midnight is five in the morning UTC.
  clock.utc = at("2027-03-02 04:59:58 am");
  // On the device it is 11:59:58 pm on 1 March, the same local day as the win, although the date
  // in UTC has already changed.
  game.step(70);
  EXPECT_FALSE(row->showsPlayable());
  clock.utc = at("2027-03-02 05:00:01 am");
  game.step(70);
  EXPECT_TRUE(row->showsPlayable());
}

TEST_F(EventsListDailyRowsTest, TheLeaderboardRowLeavesOutTheTopTiersAndShowsAWaitingPrize) {
  completeLevelsUpTo(5);
  const struct {
    int tier;
    bool shown;
  } tiers[] = {{0, true}, {3, true}, {4, false}, {9, false}};
  // Tier 3 is the last to get the row and tier 4 the first to lose it; 0 and 9 stand for the far
  // ends.
  for (const auto& t : tiers) {
    events->dailies().setDailySeededTier(t.tier);
    openList();
    EXPECT_EQ(leaderboardRowShown(), t.shown) << t.tier;
    MenuController::popUI();
    game.step(30);
  }
  events->dailies().setDailySeededTier(1);
  // The day is written as year, month and day in one number. 28 February is the day before the
  // device's today, so its result is finished and the prize is waiting.
  events->dailies().updateDayInfoForSeededLevel(20270228);
  openList();
  EventsListDailyLeaderboardItem* row = list->dailyLeaderboardListItem.get();
  // The prize text takes the place of the timer and of the call to play, and the picture changes
  // to the chest.
  EXPECT_TRUE(row->prizeTextParent->activeSelf());
  EXPECT_FALSE(row->timerTextParent->activeSelf());
  EXPECT_FALSE(row->playNowCallout->activeSelf());
  EXPECT_EQ(row->displayTarget->sprite.vector, row->chestSVG.vector);
}

TEST_F(EventsListDailyRowsTest, TheHeroesJourneyRowComesLastOnceEveryReleasedLevelIsDone) {
  setKey("enable heroes journey in release", "true");
  setKey("show heroes journey button after level", "60");
  // One level short of the threshold of 60, so the row must stay hidden.
  completeLevelsUpTo(59);
  openList();
  const EventsListHeroesJourneyItem* row = list->heroesJourneyItem.get();
  EXPECT_FALSE(row->gameObject()->activeSelf());
  MenuController::popUI();
  game.step(30);

  completeLevelsUpTo(60);
  openList();
  ASSERT_TRUE(row->gameObject()->activeSelf());
  // This local name hides the fixture's list, which is why the panel is reached through this from
  // here on.
  const Transform* list = row->transform()->parent();
  EXPECT_EQ(list->child(list->childCount() - 2), row->transform()) << "after every event row";
  EXPECT_EQ(list->child(list->childCount() - 1), this->list->gameSparksLoginFrame->transform()) << "then the login prompt";
  EXPECT_FALSE(this->list->gameSparksLoginFrame->activeSelf()) << "the three-stage boards are off";

  setKey("enable disco party leaderboards in release", "true");
  setKey("enable GameSparks", "true");
  setKey("GameSparksApiKey", "local");
  // The switches changed while the list was open, so it is asked to work out its rows again.
  this->list->updateEventListDisplay();
  EXPECT_TRUE(this->list->gameSparksLoginFrame->activeSelf()) << "logged out of a running backend";
  EXPECT_EQ(row->headerText->text, "HEROES JOURNEY");
  EXPECT_EQ(row->totalStarsCountLabel->text, std::to_string(catalogue->totalStarsEarned()) + "/180");
}

TEST_F(EventsListDailyRowsTest, TheOnboardingsLessonPointsAtTheChallengesPlayButtonOnceAndEndsWithItsPress) {
  // Records the calls instead of showing a lesson, so the test can tell which button was pointed
  // at and how often.
  struct RecordedLessons : MapLessons {
    void teachDailyChallenge(RectTransform* playButton) override { pointedAt.push_back(playButton); }
    void endDailyChallengeLesson() override { ++ended; }
    std::vector<RectTransform*> pointedAt;
    int ended = 0;
  } lessons;
  // The handle is declared after the lessons object and is therefore destroyed before it.
  const SlotHandle lessonsSlot = MapLessons::install(lessons);
  completeLevelsUpTo(6);
  // A stored 1 asks for the lesson at the next opening of the list, which then uses the request
  // up.
  Preferences::device().setInt(EventsListPanel::kTutorialKey, 1);
  openList();
  ASSERT_TRUE(challengeRowShown());
  ASSERT_EQ(lessons.pointedAt.size(), 1u);
  EXPECT_EQ(lessons.pointedAt[0], list->dailyChallengeListItem->playButton->getComponent<RectTransform>());
  EXPECT_EQ(Preferences::device().getInt(EventsListPanel::kTutorialKey, 0), 0) << "asked for once";

  list->dailyChallengeListItem->playDailyChallengeButtonWasPressed();
  EXPECT_EQ(lessons.ended, 1);
  MenuController::clearToMain();
  game.step(30);
  openList();
  // The list opens a second time with no request stored, so nothing is added to the one recorded
  // lesson.
  EXPECT_EQ(lessons.pointedAt.size(), 1u);
}

}  // namespace
}  // namespace carom
