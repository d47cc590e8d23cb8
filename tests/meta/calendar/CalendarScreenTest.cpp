/*
 * Opens the calendar panel in a full test scene and reads the resulting objects, with a headless
 * renderer, the built interface and the shipped texts in place. The winter calendar comes in as
 * definition lines, a fake UTC clock picks the moment, and the panel then lays out its day cells
 * and chooses between the offer and the event display. The clock is set before the panel opens,
 * and after a later change the panel needs game steps or a re-show before the new state can be
 * read. The text source and the templates outlive a test unless they are cleared, so teardown
 * resets them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "meta/calendar/CalendarDay.h"
#include "meta/calendar/CalendarOfferDisplay.h"
#include "meta/calendar/CalendarPanel.h"
#include "meta/calendar/CalendarScreenBuilder.h"
#include "meta/calendar/CalendarTimedEventDisplay.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderSystem.h"
#include "tests/economy/achievements/AchievementsFixture.h"
#include "tests/meta/calendar/CalendarTestScene.h"
#include "tests/support/ShippedTexts.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelHelper.h"

namespace carom {
namespace {

class CalendarScreenTest : public CalendarTestScene {
 protected:
  void SetUp() override {
    CalendarTestScene::SetUp();
    // The portrait surface is held in memory without a window, so captures also work on a machine
    // with no display.
    render =
        &game.game().addSystem<RenderSystem>(RenderSurfaceOptions{.headless = true, .width = 1080, .height = 1920});
    useShippedTexts();
    // A key without a shipped text comes back as the key itself, so a missing text shows up as a
    // readable name instead of an empty label.
    LocalizedTextLookup::setSource(
        [](std::string_view key) { return LocalizationController::stringForKey(key).value_or(std::string(key)); });
    menu = MenuController::createInterfaceRoot();
    GameObject* root = menu->gameObject();
    // The calendar screen is built under the root before bootstrap, so its panel is already there
    // when the menu starts up.
    CalendarScreenBuilder::build(root->transform());
    menu->bootstrap();
  }

  void TearDown() override {
    // The source is set through a static call, so it is emptied here, before the base scene goes
    // away, to keep this test's lookup from reaching the next one.
    LocalizedTextLookup::setSource({});
    Templates::clear();
    CalendarTestScene::TearDown();
  }

  void capture(const char* name) {
    // The steps let the freshly opened panel settle before its picture is taken.
    game.step(30);
    EXPECT_TRUE(render->saveCapture(game.dataFolder() / name));
    // The data folder belongs to the test scene, so a second copy goes to the folder named in the
    // environment when someone wants to look at the pictures.
    if (const char* keep = std::getenv("CAROM_KEEP_SCREENSHOTS"))
      render->saveCapture(std::filesystem::path(keep) / name);
  }

  // A calendar from Wednesday 30 December 2026 to 12 January 2027: gifts, a Monday-to-Thursday map
  // event (4 to 7 January) and a last-day gift of ten rewards.
  void bootWinter() {
    // The timed item names its event by id, and the event's own schedule of 4 to 7 January decides
    // which cells it fills.
    std::string lines = fairDefinition() + schedule("fair1", "2027-01-04 12:00:00 am", "2027-01-07 11:59:59 pm") +
                        calendarLine("winter", "2026-12-30 12:00:00 am", "2027-01-12 11:59:59 pm") +
                        timedLine("winter", "fairdays", "fair1");
    // The list jumps from 3 to 8 January because the map event covers the days between, and it
    // stops at the 11th because the 12th has its own gift below.
    for (const char* day : {"2026-12-30", "2026-12-31", "2027-01-01", "2027-01-02", "2027-01-03", "2027-01-08",
                            "2027-01-09", "2027-01-10", "2027-01-11"})
      lines += giftLine("winter", std::string("gift") + day, day, "coins:50 mallet:1 sticker:snowman");
    // Ten rewards are two more than the offer display shows, which the last-day test relies on.
    lines += giftLine("winter", "last", "2027-01-12",
                      "coins:1 coins:2 coins:3 coins:4 coins:5 coins:6 coins:7 coins:8 coins:9 coins:10");
    bootWith(lines);
  }

  CalendarPanel* open() {
    CalendarPanel::show(calendar("winter"));
    game.step(30);
    return findObjectOfType<CalendarPanel>(true);
  }

  CalendarDay* cell(CalendarPanel* panel, int index) { return panel->calendarDays[index].get(); }
  static bool shown(Image* image) { return image->gameObject()->activeSelf(); }

  RenderSystem* render = nullptr;
  MenuController* menu = nullptr;
  // Collects the reward reveals as text, so a claim can be compared with one expected line.
  testing::AchievementRevealRecorder reveal;
};

TEST_F(CalendarScreenTest, TheGridStartsOnTheSundayBeforeAndDrawsTheEventAsABand) {
  bootWinter();
  // 5 January is cell 9, counted from 27 December as cell 0, so today is the second day of the
  // four-day event.
  clock.utc = at("2027-01-05 10:00:00 am");
  CalendarPanel* panel = open();
  ASSERT_NE(panel, nullptr);
  // Four whole weeks, from Sunday 27 December to Saturday 23 January.
  ASSERT_EQ(panel->calendarDays.size(), 28u);
  ASSERT_NE(cell(panel, 0)->inactive.vector, nullptr) << "the cell pictures draw";
  EXPECT_EQ(cell(panel, 0)->assignedDate, at("2026-12-27 12:00:00 am"));
  EXPECT_EQ(cell(panel, 0)->dayNumber->text, "27");
  // Cells 0 to 2 are 27 to 29 December, which fill up the first week before the calendar starts on
  // the 30th.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(cell(panel, i)->backgroundImage->sprite.vector, cell(panel, i)->inactive.vector) << i;
    EXPECT_FALSE(cell(panel, i)->freeItemLabel->activeSelf()) << i;
  }
  // Monday 4 January is cell 8: start, two middles, then the end mirrored.
  const CalendarDisplayType expected[] = {CalendarDisplayType::GroupedStart, CalendarDisplayType::GroupedMiddle,
                                          CalendarDisplayType::GroupedMiddle, CalendarDisplayType::GroupedEnd};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(cell(panel, 8 + i)->assignedDisplayType, expected[i]) << i;
  // The edges join neighbouring cells into one band: the first day links to the right, a middle
  // day to both sides and the last day to the left.
  EXPECT_FALSE(shown(cell(panel, 8)->leftEdge.get()));
  EXPECT_TRUE(shown(cell(panel, 8)->rightEdge.get()));
  EXPECT_EQ(cell(panel, 8)->rightEdge->sprite.vector, cell(panel, 8)->currentGroupedDayBridge.vector)
      << "the event runs today";
  EXPECT_EQ(cell(panel, 9)->backgroundImage->sprite.vector, cell(panel, 9)->todayBridge.vector);
  EXPECT_TRUE(shown(cell(panel, 10)->leftEdge.get()) && shown(cell(panel, 10)->rightEdge.get()));
  EXPECT_EQ(cell(panel, 11)->backgroundImage->sprite.vector, cell(panel, 11)->currentGroupedDayEdge.vector);
  // The end cell uses the same kind of edge picture as a start, turned round by a negative x
  // scale.
  EXPECT_EQ(cell(panel, 11)->backgroundImage->transform()->localScale().x, -1.0f);
  EXPECT_TRUE(shown(cell(panel, 11)->leftEdge.get()));
  EXPECT_FALSE(shown(cell(panel, 11)->rightEdge.get()));
  // Past the end on 12 January (cell 16) every cell is inactive.
  EXPECT_EQ(cell(panel, 17)->backgroundImage->sprite.vector, cell(panel, 17)->inactive.vector);
  // On an event day the event display with its play button takes the place of the offer display.
  EXPECT_TRUE(panel->eventDisplay->gameObject()->activeSelf());
  EXPECT_TRUE(panel->eventDisplay->timedEventPlayButton->gameObject()->activeSelf());
  EXPECT_FALSE(panel->offerDisplay->gameObject()->activeSelf());
  capture("calendar_event_day.png");
}

TEST_F(CalendarScreenTest, ClaimingTodaysGiftRevealsItsRewardsAndTicksTheDay) {
  bootWinter();
  clock.utc = at("2027-01-01 03:00:00 pm");
  CalendarPanel* panel = open();
  CalendarOfferDisplay* offer = panel->offerDisplay.get();
  ASSERT_TRUE(offer->gameObject()->activeSelf());
  // From three in the afternoon to midnight is nine hours.
  EXPECT_EQ(panel->timeLeftTimerLabel->text, "9h") << "to the next UTC midnight";
  EXPECT_TRUE(cell(panel, 5)->freeItemLabel->activeSelf());
  EXPECT_EQ(cell(panel, 5)->backgroundImage->sprite.vector, cell(panel, 5)->today.vector);
  // Cells 3 and 4 are 30 and 31 December, whose gifts were never claimed; cells 0 to 2 lie before
  // the calendar's start.
  for (int missed = 0; missed <= 4; ++missed) {
    EXPECT_EQ(cell(panel, missed)->backgroundImage->sprite.vector, cell(panel, missed)->inactive.vector) << missed;
    EXPECT_FALSE(cell(panel, missed)->completedMark->activeSelf()) << "a missed day is over, not ticked: " << missed;
    EXPECT_FALSE(cell(panel, missed)->freeItemLabel->activeSelf()) << missed;
  }
  capture("calendar_gift_day.png");
  offer->getTodayOfferButtonWasPressed();
  EXPECT_EQ(reveal.reveals, std::vector<std::string>{"calendar_freegift: coins:50 mallet:1 sticker:snowman"});
  // Showing the panel again makes the cells and the offer take in the claim that was just made.
  panel->panelWillReShow();
  EXPECT_TRUE(cell(panel, 5)->completedMark->activeSelf());
  EXPECT_FALSE(cell(panel, 5)->freeItemLabel->activeSelf());
  EXPECT_TRUE(offer->completionTick->activeSelf());
  EXPECT_FALSE(offer->getOfferButton->gameObject()->activeSelf());
}

TEST_F(CalendarScreenTest, ALastDayGiftOfTenRewardsShowsEightAndTheCountdownFollowsMidnight) {
  bootWinter();
  // Two seconds before midnight, so the next clock change crosses into the last day while the
  // panel stays open.
  clock.utc = at("2027-01-11 11:59:58 pm");
  CalendarPanel* panel = open();
  EXPECT_EQ(panel->offerDisplay->theItem->itemId, "gift2027-01-11");
  clock.utc = at("2027-01-12 12:00:01 am");
  game.step(90);
  CalendarOfferDisplay* offer = panel->offerDisplay.get();
  ASSERT_NE(offer->theItem, nullptr);
  EXPECT_EQ(offer->theItem->itemId, "last") << "the new day's item within a second";
  int shownEntries = 0;
  // Surplus entries stay in the list with their root switched off, so the active roots are
  // counted, not the list's size.
  for (const auto& entry : offer->mainEntries) shownEntries += entry.root->activeSelf() ? 1 : 0;
  EXPECT_EQ(shownEntries, 8);
  EXPECT_EQ(panel->timeLeftLabel->text, LocalizationController::stringForKey("events_finishes_in").value_or(""));
  // The calendar ends at 11:59:59 pm on the 12th, so this moment is past its end and the open
  // panel has to close by itself.
  clock.utc = at("2027-01-13 12:00:01 am");
  game.step(90);
  EXPECT_FALSE(MenuController::panelIsShowing(CalendarPanel::kPanelName)) << "the calendar ended while open";
}

}  // namespace
}  // namespace carom
