/*
 * Builds the event screens on a headless renderer with the shipped texts and checks what a player
 * sees in the events list, the event callout and the two introductions. Each test sets config
 * keys, boots a schedule, opens a panel through the menu and steps the game before reading labels
 * and active states. The shared clock decides which events are running, coming or over. Some tests
 * also save pictures or measure the laid-out text to find labels that do not fit.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "devtools/screencap/LayoutReport.h"
#include "meta/events/EventCalloutPanel.h"
#include "meta/events/EventModeIntroductionPanel.h"
#include "meta/events/EventsListEmptyNote.h"
#include "meta/events/EventsListItem.h"
#include "meta/events/EventsListPanel.h"
#include "meta/events/EventsScreensBuilder.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/device/Preferences.h"
#include "platform/core/Templates.h"
#include "platform/render/RenderSystem.h"
#include "tests/meta/events/EventsTestScene.h"
#include "tests/support/ShippedTexts.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/panels/MenuController.h"
#include "ui/panels/PanelHelper.h"
#include "ui/text/LocalizedUIDynamicText.h"

namespace carom {
namespace {

class EventsScreensTest : public EventsTestScene {
 protected:
  void SetUp() override {
    EventsTestScene::SetUp();
    render = &game.game().addSystem<RenderSystem>(RenderSurfaceOptions{.headless = true, .width = 1080, .height = 1920});
    useShippedTexts();
    // A key without a text is shown as the key, so labels are never blank for want of a
    // translation.
    LocalizedTextLookup::setSource(
        [](std::string_view key) { return LocalizationController::stringForKey(key).value_or(std::string(key)); });
    menu = MenuController::createInterfaceRoot();
    GameObject* root = menu->gameObject();
    EventsScreensBuilder::build(root->transform());
    menu->bootstrap();
    // The panel is still hidden at this point, so inactive objects have to be part of the search.
    list = findObjectOfType<EventsListPanel>(true);
  }

  void TearDown() override {
    // The text source and templates outlive a single scene, so both are emptied before the base
    // class takes the scene down.
    LocalizedTextLookup::setSource({});
    Templates::clear();
    EventsTestScene::TearDown();
  }

  // Steps the game first so that opening movements and layout have settled. The picture always
  // goes to the test's data folder, and a second copy is kept only when the environment names a
  // folder for it.
  void capture(const char* name) {
    game.step(30);
    EXPECT_TRUE(render->saveCapture(game.dataFolder() / name));
    if (const char* keep = std::getenv("CAROM_KEEP_SCREENSHOTS")) render->saveCapture(std::filesystem::path(keep) / name);
  }

  // The shipped fair's definition, with its own title and pictures.
  static std::string springfair() {
    return "defineEvent\tspringfair\tmap\tMap_Event_SpringFair\t1\t10\tevent_preview_springfair\tnone\tcoins:250\n";
  }
  // The id, start and end vary while the title and picture names stay the same, so several
  // scheduled fairs all appear as Spring Fair.
  static std::string springfairOn(const char* id, const char* start, const char* end) {
    return std::string("scheduleEvent\t") + id + "\tspringfair\t" + start + "\t" + end +
           "\ttrue\ttrue\tevent_springfair\tna\tspringfair\n";
  }

  std::string lockedNote() const { return list->eventLockedNote->gameObject()->getComponent<Text>()->text; }
  // Asks for visibility through all parents, so the note also counts as hidden when the group
  // around it is switched off.
  bool emptyNoteShows() const { return list->emptyNote->gameObject()->activeInHierarchy(); }
  std::string emptyNote() const { return list->emptyNote->nextEventText->gameObject()->getComponent<Text>()->text; }

  RenderSystem* render = nullptr;
  MenuController* menu = nullptr;
  EventsListPanel* list = nullptr;
};

TEST_F(EventsScreensTest, BeforeTheUnlockLevelTheListShowsOnlyTheLockedNoteWithThatLevel) {
  setKey("unlock map events at level", "6");
  // The event is already running, so only the player's level can be what keeps the list closed.
  bootWith(fairDefinition() + schedule("fair1", "2027-02-28 12:00:00 am", "2027-03-10 11:59:59 pm"));
  MenuController::showUI(EventsListPanel::kPanelName);
  game.step(30);
  EXPECT_TRUE(list->lockedGroup->activeInHierarchy());
  EXPECT_FALSE(list->eventsListGroup->activeInHierarchy());
  EXPECT_EQ(lockedNote(), "Events open at level 6. Keep playing to join them!");
}

TEST_F(EventsScreensTest, TheListShowsRunningAndComingEventsInScheduleOrderAndLeavesOutTheRest) {
  // Now is noon on 1 March and the list looks two days ahead: soon starts in one day and gets a
  // row, later starts in four and does not, and over has ended.
  setKey("map event days coming soon", "2");
  // Left behind as a request for the list's tutorial; opening the list has to remove it.
  Preferences::device().setInt(EventsListPanel::kTutorialKey, 1);
  bootWith(fairDefinition() + schedule("soon", "2027-03-02 12:00:00 pm", "2027-03-09 11:59:59 pm") +
           schedule("now", "2027-02-28 12:00:00 am", "2027-03-10 11:59:59 pm") +
           schedule("later", "2027-03-05 12:00:00 pm", "2027-03-09 11:59:59 pm") +
           schedule("over", "2027-02-20 12:00:00 am", "2027-02-28 11:59:59 pm"));
  MenuController::showUI(EventsListPanel::kPanelName);
  game.step(30);
  EXPECT_FALSE(Preferences::device().hasKey(EventsListPanel::kTutorialKey));
  EXPECT_TRUE(list->eventsListGroup->activeInHierarchy());
  const auto rows = list->shownRows();
  ASSERT_EQ(rows.size(), 2u);
  // The config names soon first, but the rows follow the start dates, so the running event stands
  // on top.
  EXPECT_EQ(rows[0]->gameObject()->name(), "EventsListItem_now");
  EXPECT_EQ(rows[0]->theButton->gameObject()->name(), "PlayEventButton_now");
  EXPECT_TRUE(rows[0]->showsPlayable());
  EXPECT_EQ(rows[0]->eventHeaderText->text, "event_now");
  EXPECT_EQ(rows[1]->gameObject()->name(), "EventsListItem_soon");
  EXPECT_FALSE(rows[1]->showsPlayable());
  EXPECT_FALSE(rows[1]->eventActiveParent->activeSelf());
}

TEST_F(EventsScreensTest, ARowTurnsPlayableWithinASecondOfItsStartAndOnlyOnce) {
  setKey("map event days coming soon", "1");
  // The start lies five seconds after now, so the row is there as a coming event and has not been
  // started yet.
  bootWith(fairDefinition() + schedule("fair1", "2027-03-01 12:00:05 pm", "2027-03-10 11:59:59 pm"));
  MenuController::showUI(EventsListPanel::kPanelName);
  game.step(10);
  EventsListItem* row = list->shownRows().at(0);
  EXPECT_FALSE(row->showsPlayable());
  clock.utc = at("2027-03-01 12:00:05 pm");
  // The clock has jumped to the start, and the row notices at its next refresh, about a second of
  // frames later.
  game.step(61);
  EXPECT_TRUE(row->showsPlayable());
  EXPECT_TRUE(row->eventActiveParent->activeSelf());
  EXPECT_FALSE(row->eventInactiveParent->activeSelf());
  // Switched off by hand as a probe: if the row applied its state at every refresh, this part
  // would come back on.
  row->eventActiveParent->setActive(false);
  game.step(61);
  EXPECT_FALSE(row->eventActiveParent->activeSelf()) << "the state is applied on a change only";
}

TEST_F(EventsScreensTest, EventsListAtFullSize) {
  // Three stars on each of the fair's ten levels give the total of 30 on the star display.
  setKey("max stars per level", "3");
  setKey("map event days coming soon", "2");
  bootWith(springfair() + springfairOn("springfair01", "2027-02-28 12:00:00 am", "2027-03-10 11:59:59 pm") +
           springfairOn("springfair02", "2027-03-02 12:00:00 pm", "2027-03-12 11:59:59 pm"));
  // A fair whose first levels are won shows its stars.
  events->timedEventMetaWithId("springfair01")->activate();
  // Three stars on level 1 and two on level 2 make the 5 in "5/30".
  events->timedEventMetaWithId("springfair01")->setStarForLevel(1, 3, true);
  events->timedEventMetaWithId("springfair01")->setStarForLevel(2, 2, true);
  MenuController::showUI(EventsListPanel::kPanelName);
  capture("events_list.png");
  const auto rows = list->shownRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->starTotalDisplay->text, "5/30");
  EXPECT_EQ(rows[0]->eventHeaderText->text, "Spring Fair");
  EXPECT_FALSE(rows[1]->playNowCallout->activeSelf());
}

// Now is 1 March, noon. A part day counts as a whole one; a finished event is passed over.
TEST_F(EventsScreensTest, BetweenEventsTheListSaysWhichStartsNextAndInHowManyDays) {
  // The days are rounded up. From noon on 1 March to noon on 4 March is exactly 3, and one second
  // more makes 4; midnight on 6 March is four and a half days away and shows as 5, midnight on 9
  // March seven and a half and shows as 8. Tonight's fair uses a look-ahead of 0 days, as
  // otherwise it would get a row and the note would not appear.
  const struct {
    const char* what;
    const char* comingSoonDays;
    std::string schedule;
    const char* finished;
    const char* shows;
  } cases[] = {
      {"three days to the hour", "2", springfairOn("fair", "2027-03-04 12:00:00 pm", "2027-03-14 11:59:59 pm"), "",
       "Spring Fair starts in 3 days."},
      {"a second past three days", "2", springfairOn("fair", "2027-03-04 12:00:01 pm", "2027-03-14 11:59:59 pm"), "",
       "Spring Fair starts in 4 days."},
      {"the soonest of two, listed later", "2",
       springfairOn("late", "2027-03-20 12:00:00 am", "2027-03-24 11:59:59 pm") +
           springfairOn("early", "2027-03-06 12:00:00 am", "2027-03-10 11:59:59 pm"),
       "", "Spring Fair starts in 5 days."},
      {"the soonest already won", "2",
       springfairOn("won", "2027-03-06 12:00:00 am", "2027-03-10 11:59:59 pm") +
           springfairOn("next", "2027-03-09 12:00:00 am", "2027-03-12 11:59:59 pm"),
       "won", "Spring Fair starts in 8 days."},
      {"tonight, with nothing listed ahead", "0", springfairOn("fair", "2027-03-01 11:00:00 pm", "2027-03-09 11:59:59 pm"),
       "", "Spring Fair starts in less than a day."},
      {"one that has ended", "2", springfairOn("fair", "2027-02-20 12:00:00 am", "2027-02-28 11:59:59 pm"), "",
       "New events are on their way. Check back soon!"},
  };
  for (const auto& shown : cases) {
    SCOPED_TRACE(shown.what);
    setKey("map event days coming soon", shown.comingSoonDays);
    bootWith(springfair() + shown.schedule);
    // An empty name means that no event of the case has been won. Otherwise the event is marked
    // complete before the list opens, so the note has to choose the next one.
    if (*shown.finished) events->timedEventMetaWithId(shown.finished)->playerDidCompleteEvent();
    MenuController::showUI(EventsListPanel::kPanelName);
    game.step(30);
    EXPECT_TRUE(list->shownRows().empty());
    EXPECT_TRUE(emptyNoteShows());
    EXPECT_EQ(emptyNote(), shown.shows);
    // The list is closed between cases, so each one opens it afresh with its own schedule.
    MenuController::hideUI(EventsListPanel::kPanelName);
    game.step(30);
  }
}

TEST_F(EventsScreensTest, OnAFairDayTheRowsShowAndTheBetweenEventsNoteDoesNot) {
  setKey("map event days coming soon", "2");
  // The later fair is nineteen days off, far beyond the look-ahead, so it gets no row, and the
  // running one is reason enough to leave the note out.
  bootWith(springfair() + springfairOn("running", "2027-02-28 12:00:00 am", "2027-03-02 11:59:59 pm") +
           springfairOn("later", "2027-03-20 12:00:00 am", "2027-03-24 11:59:59 pm"));
  MenuController::showUI(EventsListPanel::kPanelName);
  game.step(30);
  ASSERT_EQ(list->shownRows().size(), 1u);
  EXPECT_EQ(list->shownRows()[0]->gameObject()->name(), "EventsListItem_running");
  EXPECT_FALSE(emptyNoteShows());
}

TEST_F(EventsScreensTest, WithoutTrustedTimeTheNoteCountsNoDays) {
  setKey("map event days coming soon", "2");
  clock.ready = false;
  // With trusted time this schedule would read "starts in 3 days"; without it the general text is
  // used, since a count could not be relied on.
  bootWith(springfair() + springfairOn("fair", "2027-03-04 12:00:00 pm", "2027-03-14 11:59:59 pm"));
  MenuController::showUI(EventsListPanel::kPanelName);
  game.step(30);
  EXPECT_TRUE(emptyNoteShows());
  EXPECT_EQ(emptyNote(), "New events are on their way. Check back soon!");
}

TEST_F(EventsScreensTest, TheBetweenEventsNoteFitsInALongAndARightToLeftLanguage) {
  setKey("map event days coming soon", "2");
  bootWith(springfair() + springfairOn("fair", "2027-03-04 12:00:00 pm", "2027-03-14 11:59:59 pm"));
  MenuController::showUI(EventsListPanel::kPanelName);
  for (const auto& [language, file] : {std::pair{Language::English, "events_between_english.png"},
                                       std::pair{Language::German, "events_between_german.png"},
                                       std::pair{Language::Arabic, "events_between_arabic.png"}}) {
    SCOPED_TRACE(file);
    LocalizationController::instance()->setLanguage(language, false);
    // The open list is refreshed after the change of language, so the note is composed again from
    // the new texts.
    list->updateEventListDisplay();
    capture(file);
    for (const ShownText& label : LayoutReport::ofScreen()) {
      // The report covers the whole screen, so labels outside the note are passed over.
      if (label.object.find("EventsListEmptyNote") == std::string::npos) continue;
      EXPECT_FALSE(label.cutOff()) << label.object << ": " << label.text;
      EXPECT_FALSE(label.rawKey) << label.object << ": " << label.text;
    }
  }
  // The Arabic text puts the number after a label instead of inside a sentence. It is the same 3
  // days as in English.
  EXPECT_EQ(emptyNote(), "الأيام المتبقية حتى مهرجان الربيع: 3");
  // The loop ends on Arabic, so the language is set back before the test leaves.
  LocalizationController::instance()->setLanguage(Language::English, false);
}

TEST_F(EventsScreensTest, TheCalloutNamesTheRunningEventMarksItSeenAndLeadsToTheEvents) {
  setKey("event id to callout", "springfair01");
  bootWith(springfair() + springfairOn("springfair01", "2027-02-28 12:00:00 am", "2027-03-10 11:59:59 pm"));
  ASSERT_TRUE(events->canSpecialEventCalloutBeShown());
  // The panel is given no event; it finds the one to announce through the configured id.
  EventCalloutPanel::showEventCallout();
  capture("event_callout.png");
  auto* callout = findObjectOfType<EventCalloutPanel>(true);
  ASSERT_TRUE(MenuController::panelIsShowing(EventCalloutPanel::kPanelName));
  EXPECT_EQ(callout->headerText->text, "Spring Fair is here!");
  EXPECT_EQ(callout->eventInfoText->text,
            "The fair is in town! Play its ten levels before it packs up and win the fair's chest.");
  // Showing the callout is what marks it as seen, before any button is pressed, and that alone
  // stops it from being offered again.
  EXPECT_TRUE(events->timedEventMetaWithId("springfair01")->hasSeenAvailableNowCallout);
  EXPECT_FALSE(events->canSpecialEventCalloutBeShown());
  // There is no decoration picture for this fair, so the panel opens with the standard one and
  // notes it in the log.
  EXPECT_TRUE(game.log().contains("Could not find image calloutEvent_springfair_decoration_left, falling back"));
  callout->calendarButtonWasPressed();
  game.step(30);
  EXPECT_FALSE(MenuController::panelIsShowing(EventCalloutPanel::kPanelName));
}

TEST_F(EventsScreensTest, ACompletedEventGetsNoCallout) {
  setKey("event id to callout", "fair1");
  bootWith(fairDefinition() + schedule("fair1", "2027-02-28 12:00:00 am", "2027-03-10 11:59:59 pm"));
  // The event is still running and is the configured one, so its completion is the only reason for
  // the panel to stay closed.
  events->timedEventMetaWithId("fair1")->playerDidCompleteEvent();
  EventCalloutPanel::showEventCallout();
  game.step(30);
  EXPECT_FALSE(MenuController::panelIsShowing(EventCalloutPanel::kPanelName));
}

TEST_F(EventsScreensTest, TheIntroductionsShowOnceEachAndTheOpenOneArmsTheEventsButtonLesson) {
  setKey("unlock map events at level", "6");
  // Both locks are closed so that each introduction still counts as unseen.
  GameStateController::lockItem(GameStateLocks::eventsModeUnlockSoon);
  GameStateController::lockItem(GameStateLocks::eventsModeNowActive);
  EventModeIntroductionPanel::showIntroUnlockSoon();
  game.step(30);
  // One panel serves both introductions, so this pointer stays good for the second one, and the
  // labels and headers have to be set anew each time.
  auto* intro = findObjectOfType<EventModeIntroductionPanel>(true);
  EXPECT_EQ(intro->bannerLabel->text, "Events are coming!");
  EXPECT_EQ(intro->infoLabel->text,
            "Reach level 6 to play timed events with maps, levels and prizes of their own.");
  // The lock opens as soon as the introduction is shown, without waiting for the button.
  EXPECT_TRUE(GameStateController::itemIsUnlocked(GameStateLocks::eventsModeUnlockSoon));
  intro->mapButtonWasPressed();
  // The coming-soon text must not ask for the lesson, since the events are not open to the player
  // yet.
  EXPECT_FALSE(Preferences::device().hasKey(EventModeIntroductionPanel::kEventButtonLesson));
  game.step(30);
  EventModeIntroductionPanel::showIntroNowUnlocked();
  game.step(30);
  EXPECT_EQ(intro->bannerLabel->text, "Events are open!");
  EXPECT_TRUE(intro->unlockedHeaderParent->activeSelf());
  EXPECT_FALSE(intro->comingSoonHeaderParent->activeSelf());
  intro->mapButtonWasPressed();
  // Leaving the second introduction stores a 1, the request for the lesson on the events button.
  EXPECT_EQ(Preferences::device().getInt(EventModeIntroductionPanel::kEventButtonLesson, 0), 1);
  // The request is kept in the device's preferences, so it is deleted here to keep it from
  // reaching later tests.
  Preferences::device().deleteKey(EventModeIntroductionPanel::kEventButtonLesson);
}

}  // namespace
}  // namespace carom
