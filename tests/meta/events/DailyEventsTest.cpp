/*
 * Tests the two daily modes, the challenge and the seeded level, from choosing today's level to
 * paying out prizes. A fake UTC clock and a time zone five hours behind it show that a day is the
 * device's local date. Each test sets its keys, boots with the event definitions and then moves
 * the clock or calls the dailies. Reward reveals go to a recorder that finishes them immediately,
 * so the code that waits for a chest to close runs within the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "economy/rewards/ChestReveal.h"
#include "engine/random/KuldraRandom.h"
#include "foundation/clock/TimeController.h"
#include "foundation/state/GameStateController.h"
#include "levels/catalogue/LevelMeta.h"
#include "meta/events/DailyEvents.h"
#include "meta/events/DailySeededTieredPrizeMeta.h"
#include "meta/events/EventsController.h"
#include "meta/events/TimedEventMeta.h"
#include "tests/foundation/clock/ClockFakes.h"
#include "meta/events/EventPaletteSwapUI.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "tests/meta/events/EventsTestScene.h"

namespace carom {
namespace {

// Records the reveals it is asked for and closes each at once.
class RecordedReveals : public ChestReveal {
 public:
  struct Reveal {
    std::vector<std::string> rewards;
    std::string source;
    BoxType box;
  };
  void showChestOpen(const std::vector<std::string>& rewards, std::string_view source, BoxType box,
                     std::function<void()> completion) override {
    // The reveal is stored before the completion runs, so code called from the completion already
    // finds it in the list.
    shown.push_back({rewards, std::string(source), box});
    if (completion) completion();
  }
  std::vector<Reveal> shown;
  // Declared after the list, so the recorder is installed once the list exists and the handle is
  // destroyed before it.
  SlotHandle slot{install(*this)};
};

// Both daily modes on, with the shipped daily challenge map and the device five hours behind UTC.
class DailyEventsTest : public EventsTestScene {
 protected:
  // The last two keys are for the seeded mode, which stays off without an API key and an enabled
  // backend.
  void SetUp() override {
    EventsTestScene::SetUp();
    setKey("show daily challenge in release", "true");
    setKey("daily challenge map", "dailychallenge");
    setKey("show daily seeded in release", "true");
    setKey("daily seeded map", "dailyseeded");
    setKey("GameSparksApiKey", "local");
    setKey("enable GameSparks", "true");
  }

  // The challenge spans levels 1 to 7 and the seeded event has one level. Both are scheduled for
  // the whole of 2027, so a clock set in 2028 finds no daily event.
  static std::string dailyLines() {
    return "defineEvent\tdailychallenge\tdailychallenge\tnone\t1\t7\n"
           "defineEvent\tdailyseeded\tdailyseeded\tnone\t1\t1\n" +
           schedule("dailychallenge", "2027-01-01 12:00:00 am", "2027-12-31 11:59:59 pm", true, "dailychallenge") +
           schedule("dailyseeded", "2027-01-01 12:00:00 am", "2027-12-31 11:59:59 pm", true, "dailyseeded");
  }
  void bootDailies(const std::string& more = "") { bootWith(dailyLines() + more); }
  DailyEvents& dailies() { return events->dailies(); }

  // Gives 0 when there is no level, a number none of the expected levels uses.
  int todaysLevel() {
    const auto level = dailies().getDailyChallengeLevelMeta();
    return level ? level->levelNumber : 0;
  }
  bool logged(const std::string& text) { return game.log().contains(text); }

  // In this POSIX notation a positive offset lies west of Greenwich, so local midnight comes at
  // five in the morning UTC.
  ScopedTimeZone zone{"XST5"};
  RecordedReveals reveals;
};

TEST_F(DailyEventsTest, InDateOrderTheDayPicksTheLevelAtTodaysNumberModuloTheCount) {
  setKey("daily challenge show in order", "true");
  bootDailies();
  // Local dates five hours behind UTC: 20270226 % 7 == 4, so the 26th of February plays the fifth.
  const struct {
    const char* utc;
    int level;
  } days[] = {{"2027-02-26 12:00:00 pm", 5}, {"2027-02-27 12:00:00 pm", 6}, {"2027-02-28 12:00:00 pm", 7},
              {"2027-03-01 03:00:00 am", 7}, {"2027-03-01 12:00:00 pm", 3}, {"2027-03-02 12:00:00 pm", 4}};
  // Three in the morning UTC on 1 March is still ten in the evening on 28 February for the device,
  // so level 7 stays. At noon the date is 20270301, which leaves 2 when divided by 7 and gives the
  // third level.
  for (const auto& day : days) {
    clock.utc = at(day.utc);
    EXPECT_EQ(todaysLevel(), day.level) << day.utc;
  }
}

TEST_F(DailyEventsTest, TheDrawRepeatsOnALocalDateMovesWithItAndLeavesTheSharedRandomUnseeded) {
  bootDailies();
  // One in the morning local time; the second reading, at 11 pm UTC, is six in the evening of the
  // same local date.
  clock.utc = at("2027-03-01 06:00:00 am");
  const int morning = todaysLevel();
  // The draw is tied to the date, but it must not leave a seeded generator behind for other users
  // of the shared random.
  EXPECT_EQ(KuldraRandom::generator, nullptr);
  clock.utc = at("2027-03-01 11:00:00 pm");
  EXPECT_EQ(todaysLevel(), morning);
  // The same UTC date, but the device's date is still the day before.
  clock.utc = at("2027-03-01 03:00:00 am");
  // Only the range is checked, because two neighbouring dates may draw the same level.
  const int dayBefore = todaysLevel();
  EXPECT_GE(dayBefore, 1);
  EXPECT_LE(dayBefore, 7);
  std::vector<int> week;
  for (const char* utc : {"2027-03-02 12:00:00 pm", "2027-03-03 12:00:00 pm", "2027-03-04 12:00:00 pm",
                          "2027-03-05 12:00:00 pm", "2027-03-06 12:00:00 pm"}) {
    clock.utc = at(utc);
    week.push_back(todaysLevel());
  }
  // One day may repeat the morning's level by chance, so it is enough that one of the five
  // differs.
  EXPECT_TRUE(std::any_of(week.begin(), week.end(), [&](int level) { return level != morning; }));
}

TEST_F(DailyEventsTest, MissingLevelsAreSkippedAndTheRestKeepNumberOrder) {
  setKey("daily challenge show in order", "true");
  setKey("daily challenge map", "gappy");
  // Levels 2 and 5 are left out, so the remainder picks a position in the list 1, 3, 4, 6, 7 and
  // not a level number: remainder 1 gives level 3 and remainder 2 gives level 4.
  for (const int number : {1, 3, 4, 6, 7}) {
    run("_dlv3\t" + std::to_string(number) + "\tgappy\tclearall\t100\t150\t10\t200\t0\t0\t0\t0\t4\t2\t1\t0\t0\tdefault\tw1_intro\n");
  }
  bootDailies("defineEvent\tgappy\tdailychallenge\tnone\t1\t7\n");
  // Five levels: 20270301 % 5 == 1 and 20270302 % 5 == 2.
  clock.utc = at("2027-03-01 12:00:00 pm");
  EXPECT_EQ(todaysLevel(), 3);
  clock.utc = at("2027-03-02 12:00:00 pm");
  EXPECT_EQ(todaysLevel(), 4);
}

TEST_F(DailyEventsTest, AMapWithoutLevelsGivesNoneWithAnError) {
  // The daily events are still defined, but no level belongs to this map.
  setKey("daily challenge map", "nowhere");
  bootDailies();
  EXPECT_EQ(dailies().getDailyChallengeLevelMeta(), nullptr);
  EXPECT_TRUE(logged("[EventsController] Failed to find any daily levels"));
}

TEST_F(DailyEventsTest, TheSeededModeNeedsTheBackendWhateverItsKeySays) {
  const struct {
    const char* apiKey;
    const char* enabled;
    const char* mode;
    bool on;
  } cases[] = {{"local", "true", "true", true},
               {"na", "true", "true", false},
               {"local", "false", "true", false},
               {"local", "true", "false", false}};
  // The first case has everything on and each later one spoils a single condition; "na" counts as
  // having no API key. The keys are read at the time of the call, so no new boot is needed between
  // cases.
  for (const auto& c : cases) {
    setKey("GameSparksApiKey", c.apiKey);
    setKey("enable GameSparks", c.enabled);
    setKey("show daily seeded in release", c.mode);
    EXPECT_EQ(DailyEvents::canShowDailySeeded(), c.on) << c.apiKey << c.enabled << c.mode;
    // The map name matches whatever its letter case, but a seeded level is recognised only while
    // the mode is on.
    EXPECT_EQ(DailyEvents::isDailySeededLevel(std::string_view("DailySeeded")), c.on);
  }
}

TEST_F(DailyEventsTest, OpeningADailyMakesTodaysEventCurrentAndWithoutOneChangesNothing) {
  // Counts the posts under this name, so the test can tell that opening the event announced it
  // once.
  watch("turnOnGalacticEffects");
  bootDailies();
  dailies().showDailyChallengeEvent();
  ASSERT_TRUE(events->currentEvent);
  EXPECT_EQ(events->currentEvent->eventId, "dailychallenge");
  EXPECT_EQ(posts["turnOnGalacticEffects"], 1);

  // Outside the 2027 schedules there is no seeded event to open, and the current one must stay as
  // it was.
  clock.utc = at("2028-02-01 12:00:00 pm");
  dailies().showDailySeededEvent();
  EXPECT_EQ(events->currentEvent->eventId, "dailychallenge");
  EXPECT_TRUE(logged("[EventsController] Failed to set the daily seeded active"));
}

TEST_F(DailyEventsTest, YesterdaysResultOffersOnePrizeAndClaimingClearsIt) {
  bootDailies("defineLeaderboardPrizeTier\t1\t1\tcoins:40\n");
  clock.utc = at("2027-03-01 12:00:00 pm");
  // Stores the local date 20270301. It counts as today's result first and becomes a claimable
  // prize when the local date moves on.
  dailies().markTodaysDailySeededAsComplete();
  EXPECT_TRUE(dailies().isTodaysSeededPrizeComplete());
  EXPECT_FALSE(dailies().isPreviousSeededEventPrizeAvailable());

  // Local midnight passes at five in the morning UTC.
  clock.utc = at("2027-03-02 04:59:59 am");
  EXPECT_FALSE(dailies().isPreviousSeededEventPrizeAvailable());
  clock.utc = at("2027-03-02 05:00:00 am");
  EXPECT_TRUE(dailies().isPreviousSeededEventPrizeAvailable());
  EXPECT_FALSE(dailies().isTodaysSeededPrizeComplete());

  dailies().awardDailySeededEventPrize(1, nullptr);
  ASSERT_EQ(reveals.shown.size(), 1u);
  EXPECT_EQ(reveals.shown[0].rewards, std::vector<std::string>{"coins:40"});
  EXPECT_EQ(reveals.shown[0].source, "dailyseededprize");
  EXPECT_EQ(reveals.shown[0].box, BoxType::eventChest);
  // Claiming clears the stored day, so it is neither an earlier result nor today's.
  EXPECT_FALSE(dailies().isPreviousSeededEventPrizeAvailable());
  EXPECT_FALSE(dailies().isTodaysSeededPrizeComplete());

  // With no stored day a second claim is refused with a log line, and the number of reveals stays
  // at one.
  dailies().awardDailySeededEventPrize(1, nullptr);
  EXPECT_EQ(reveals.shown.size(), 1u);
  EXPECT_TRUE(logged("Attempted to award prize at tier 1 when the daily seeded event prize is not available!"));
}

TEST_F(DailyEventsTest, TheStoredDaySurvivesARestart) {
  bootDailies();
  // The day is a number in year, month, day order, here 28 February 2027; booting again shows that
  // it comes back from saved state.
  dailies().updateDayInfoForSeededLevel(20270228);
  bootDailies();
  EXPECT_EQ(events->dayIntForDailyLeaderboardCompleted, 20270228);
  EXPECT_TRUE(dailies().isPreviousSeededEventPrizeAvailable());
}

TEST_F(DailyEventsTest, AnUndefinedTierGivesTheDefaultPrizeWithTwoErrors) {
  bootDailies("defineLeaderboardPrizeTier\t1\t1\tcoins:40\ndefineLeaderboardPrizeTier\t2\t1\tcoins:80\n");
  dailies().updateDayInfoForSeededLevel(20270228);
  // Tiers 1 and 2 are defined and 3 is not, so the player still gets the built-in prize while the
  // gap is logged.
  dailies().awardDailySeededEventPrize(3, nullptr);
  ASSERT_EQ(reveals.shown.size(), 1u);
  EXPECT_EQ(reveals.shown[0].rewards, (std::vector<std::string>{"coins:20", "infiniteLives:6"}));
  EXPECT_TRUE(logged("[EventsController] no daily seeded prize found for tier [3]"));
  EXPECT_TRUE(logged("[EventsController] populating the daily seeded prize with defaults for tier [3]"));
}

TEST_F(DailyEventsTest, APrizeTierDrawsItsWholeSmallPoolAndKeepsItsFirstDefinition) {
  // Tier 2 asks for five draws from a pool of three, so the draw ends with each prize taken once.
  // The second line for the tier is dropped; had it won, the result would be a single coins:1.
  bootDailies("defineLeaderboardPrizeTier\t2\t5\tcoins:50 bomb:1 mallet:2\n"
              "defineLeaderboardPrizeTier\t2\t1\tcoins:1\n");
  EXPECT_TRUE(logged("attempted to add duplicate prize meta for daily leaderboards for tier [2]"));
  const auto tier = dailies().dailySeedPrizeTiers.itemWithKey("2");
  ASSERT_TRUE(tier);
  std::vector<std::string> drawn = tier->dropPrizes();
  // The prizes come out in no fixed order, so they are sorted before the comparison.
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(drawn, (std::vector<std::string>{"bomb:1", "coins:50", "mallet:2"}));
}

TEST_F(DailyEventsTest, TheChallengeRewardIsAPowerupOrBoostAndAnIngredientAndMarksTheDay) {
  bootDailies();
  int closed = 0;
  // The counter shows that the caller's completion is passed on through the reveal and runs once.
  DailyEvents::awardDailyChallengeLoot([&closed] { ++closed; });
  ASSERT_EQ(reveals.shown.size(), 1u);
  EXPECT_EQ(reveals.shown[0].source, "daily_challenge");
  EXPECT_EQ(reveals.shown[0].box, BoxType::standard);
  // Without crafting the ingredient is its fallback.
  ASSERT_EQ(reveals.shown[0].rewards.size(), 2u);
  // The first reward is a random powerup or boost, so just the number of rewards and the second
  // one are fixed.
  EXPECT_EQ(reveals.shown[0].rewards[1], "bounceVision:1");
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(GameStateController::playerIntForKey("tcchalllastshown", 0), TimeController::GetTodayInt());
}

TEST_F(DailyEventsTest, AChallengeLevelKeepsItsStarsInTodaysChallengeAndItsScoreInOneSlot) {
  bootDailies();
  dailies().showDailyChallengeEvent();
  const auto level = catalogue->levelWithNumber(4, std::nullopt, std::string_view("dailychallenge"));
  ASSERT_TRUE(level);
  // A score exactly at the second star's threshold earns two stars, so the limit itself counts.
  EXPECT_EQ(events->levelWasCompletedWithScore(level.get(), level->scoreNeededForStar(2)), 2);
  const auto daily = events->timedEventMetaWithId("dailychallenge");
  EXPECT_TRUE(daily->starForLevel(4, 2));
  EXPECT_FALSE(daily->starForLevel(4, 3));
  events->updateScoreForLevel(level.get(), 900);
  // Stars are kept under the level's own number, 4, while the score sits in slot 1 whichever level
  // the day picks. Looking the score up by level must lead to that same slot.
  EXPECT_EQ(daily->scoreForLevel(1), 900);
  EXPECT_EQ(events->scoreForLevel(level.get()), 900);
}

TEST_F(DailyEventsTest, APictureWithAnEventLookWearsItOnlyInsideTheDailyLevels) {
  bootDailies();
  GameObject* element = GameObject::create("Ribbon");
  element->addComponent<RectTransform>();
  Image* image = element->addComponent<Image>();
  EventPaletteSwapUI* swap = EventPaletteSwapUI::addTo(*image, "screens_ribbon", "screens_ribbon_event");
  // Told apart by name: without a renderer the art library draws nothing.
  swap->standardSVG = Sprite::fromBitmap("standard.png");
  swap->eventSVG = Sprite::fromBitmap("event.png");
  // The map id is enough for the choice, so a bare level object serves for every case.
  LevelMeta level;
  // The fair's map also belongs to an event, yet it keeps the standard picture because it is not
  // one of the two daily maps.
  for (const auto& [map, eventLook] : {std::pair<const char*, bool>{"dailychallenge", true}, {"dailyseeded", true},
                                        {"main", false}, {"springfair01", false}}) {
    level.mapId = map;
    swap->updateUIElement(&level);
    EXPECT_EQ(image->sprite.bitmapPath, eventLook ? "event.png" : "standard.png") << map;
  }
  // Having no level counts as being outside the dailies.
  swap->updateUIElement(nullptr);
  EXPECT_EQ(image->sprite.bitmapPath, "standard.png");
}

}  // namespace
}  // namespace carom
