/*
 * Adds the bot's actions for the compass, selfies, achievements, events, crafting, the heroes'
 * journey and the offer calendar. Lists and counts that decide how many actions there are get read
 * while the actions are being added; the callbacks later look up the live panel and leave it alone
 * if it is missing. Long lists are worked through in pages, by hiding entries already seen or by
 * binding further achievements to the same rows. Several groups change the game state, such as the
 * level or the awards, and do not put it back, so the order of steps shapes the pictures.
 */
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "devtools/proof/AutotestProofBot.h"
#include "devtools/proof/ProofBotSweeps.h"
#include "devtools/script/AutotestScriptController.h"
#include "economy/achievements/AchievementController.h"
#include "economy/achievements/AchievementFrame.h"
#include "economy/achievements/AchievementHandler.h"
#include "economy/crafting/CraftingController.h"
#include "economy/crafting/panels/CraftingPanel.h"
#include "engine/logging/KDebug.h"
#include "foundation/state/GameStateController.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/LevelMeta.h"
#include "levels/catalogue/WorldMeta.h"
#include "meta/calendar/CalendarPanel.h"
#include "meta/compass/CompassPanel.h"
#include "meta/events/CalendarEventMeta.h"
#include "meta/events/EventCalendars.h"
#include "meta/events/EventsController.h"
#include "meta/events/EventsListPanel.h"
#include "meta/heroes/HeroesJourneyController.h"
#include "meta/heroes/HeroesJourneyInfoPanel.h"
#include "meta/heroes/HeroesJourneyPanel.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "platform/device/Preferences.h"
#include "playfield/powerups/PowerupController.h"
#include "screens/hud/BottomBar.h"
#include "screens/progress/ProgressPanel.h"
#include "screens/selfies/SelfieAwardPanel.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

constexpr const char* kMainMap = "main";

// Hides the first `count` still active entries of a list and stops its drift, logging each.
void hideFirstEntries(Transform* list, ScrollRect* scroll, int count) {
  if (scroll != nullptr) scroll->inertia = false;
  if (list == nullptr) return;
  int hidden = 0;
  for (std::size_t i = 0; i < list->childCount() && hidden < count; ++i) {
    GameObject* entry = list->child(i)->gameObject();
    // Entries already inactive are passed over without being counted, so repeated calls move down
    // the list. With A hidden and B, C, D and E showing, a count of 3 hides B, C and D, and the
    // next call hides E.
    if (!entry->activeSelf()) continue;
    KDebug::Log("found: " + entry->name());
    entry->setActive(false);
    ++hidden;
  }
}

// Gives null when the scroll view or its content is missing. Both hideFirstEntries and
// bindAchievements then leave the list alone.
Transform* contentOf(const Ref<ScrollRect>& scroll) {
  const ScrollRect* rect = scroll.get();
  RectTransform* content = rect ? rect->content.get() : nullptr;
  return content ? content->transform() : nullptr;
}

// Shows three achievements from `first` on, in the rows that carry an achievement frame.
void bindAchievements(std::size_t first) {
  ProgressPanel* progress = findObjectOfType<ProgressPanel>();
  const AchievementController* achievements = AchievementController::instance();
  if (progress == nullptr || achievements == nullptr) return;
  Transform* list = contentOf(progress->achievementScrollRect);
  if (list == nullptr) return;
  std::size_t bound = 0;
  for (std::size_t i = 0; i < list->childCount(); ++i) {
    GameObject* row = list->child(i)->gameObject();
    AchievementFrame* frame = row->getComponent<AchievementFrame>();
    if (frame == nullptr) continue;
    // The count grows only when a row is filled, so rows without a frame leave no gap in the
    // achievements. With first at 6 and 8 active handlers, two rows get handlers 6 and 7; for the
    // next the index is 8, so it is hidden, as are the framed rows after it. A row hidden on one
    // page is switched on again when a later call needs it.
    const std::size_t index = first + bound;
    if (bound < 3 && index < achievements->activeHandlers.size()) {
      row->setActive(true);
      frame->setAchievement(achievements->activeHandlers[index].get());
      ++bound;
    } else {
      row->setActive(false);
    }
  }
}

}  // namespace

// The buttons are reset first because the sweep works by deactivating them page by page. Closing
// the panel is an action of its own and relies on the sweep's hold on the runner to come after the
// last picture.
void AutotestProofBot::loadCompass() {
  addAction("mapPanel", D(0.5f), [] { logStart("loadCompass"); });
  addAction("mapPanel", D(0.5f), [] { MenuController::showUI(CompassPanel::kPanelName); });
  addAction("CompassPanel", D(0.01f), [] {
    if (CompassPanel* compass = findObjectOfType<CompassPanel>()) compass->resetButtons();
  });
  addAction("CompassPanel", D(0.1f), [] { ProofBotSweeps::startCompassSweep(); });
  addAction("CompassPanel", D(0.5f), [] { MenuController::popUI(); });
}

// The first world opens the panel through awardSelfie and the others are switched on the open
// panel, so one popUI at the end closes it for the whole list. Without worlds only the log action
// is added, as there would be no panel to picture or close.
void AutotestProofBot::loadSelfies() {
  const LevelController* levels = LevelController::instance();
  const std::vector<std::string> worlds = levels ? levels->allWorldIDs() : std::vector<std::string>{};
  addAction("mapPanel", D(0.5f), [] { logStart("loadSelfies"); });
  if (worlds.empty()) return;
  addAction("mapPanel", D(0.5f), [first = worlds.front()] { SelfieAwardPanel::awardSelfie(first, {}); });
  addAction("SelfiePanel", D(0.2f), [] { capture(); });
  for (std::size_t i = 1; i < worlds.size(); ++i) {
    // The id is copied into the callback because the local list is gone when it runs.
    addAction("SelfiePanel", D(0.1f), [world = worlds[i]] {
      if (SelfieAwardPanel* award = findObjectOfType<SelfieAwardPanel>()) award->forceWorldChange(world);
      capture();
    });
  }
  addAction("SelfiePanel", D(0.2f), [] { MenuController::popUI(); });
}

void AutotestProofBot::loadAchievements() {
  addAction("mapPanel", D(0.5f), [] { logStart("loadAchievements"); });
  addAction("mapPanel", "[Progress]", D(1.0f), false);
  addAction("ProgressPanel", "[AchievementsButton]", D(1.0f), false);
  addAction("ProgressPanel", D(0.25f), [] { capture(); });
  const AchievementController* achievements = AchievementController::instance();
  const std::size_t handlers = achievements ? achievements->activeHandlers.size() : 0;
  // One action for each group of three: 8 handlers give starts at 0, 3 and 6. The count dates from
  // when the actions were added, but bindAchievements checks the size again at run time, so a list
  // that has shrunk since then only leaves more rows hidden.
  for (std::size_t first = 0; first < handlers; first += 3) {
    addAction("ProgressPanel", D(0.2f), [first] {
      bindAchievements(first);
      capture();
    });
  }
  addAction("ProgressPanel", "[CollectablesButton]", D(1.0f), false);
  addAction("ProgressPanel", D(0.25f), [] { capture(); });
  addAction("ProgressPanel", "[Map]", D(1.0f), false);
}

// Forces the timed events active and opens their list. The ids are copied into the first action,
// so the events it forces and the number of steps added below come from the same list, even if the
// controller's own list changes before the action runs.
void AutotestProofBot::loadEvents() {
  const EventsController* controller = EventsController::instance();
  const std::vector<std::string> ids = controller ? controller->allTimedEventIds() : std::vector<std::string>{};
  addAction("mapPanel", D(1.0f), [ids] {
    logStart("loadEvents");
    AutotestScriptController::setTheStateToLevel(48, 500);
    if (EventsController* events = EventsController::instance()) {
      // Unloading and clearing go before the loop, so that they can't undo what it forces.
      events->unloadActiveEvent();
      events->clearEventState();
    }
    for (const std::string& id : ids) EventsController::forceEventActive(id);
  });
  // The map keeps the events button hidden until a player meets events; the bar takes the press.
  addAction("mapPanel", D(1.0f), [] { pressBottomBar(&BottomBar::eventsButtonWasPressed); });
  for (std::size_t page = 3; page < ids.size(); page += 3) {
    addAction("eventsListPanel", D(0.25f), [] { capture(); });
    addAction("eventsListPanel", D(0.5f), [] {
      EventsListPanel* list = findObjectOfType<EventsListPanel>();
      if (list == nullptr) return;
      // The scroll view is searched for among the parents of the content, and only when the
      // content is set. hideFirstEntries accepts null for either of them.
      ScrollRect* scroll = list->listContent ? list->listContent->gameObject()->getComponentInParent<ScrollRect>() : nullptr;
      hideFirstEntries(list->listContent.get(), scroll, 3);
    });
  }
  addAction("eventsListPanel", D(1.0f), [] { pressBottomBar(&BottomBar::mapButtonWasPressed); });
}

// The two counts settle how many pages are added. The first action then unlocks and awards ahead
// of the press that opens the panel, so that the pages have entries to show.
void AutotestProofBot::loadCrafting() {
  const CraftingController* controller = CraftingController::instance();
  const std::size_t patterns = controller ? controller->allPatternIDs().size() : 0;
  const std::size_t ingredients = controller ? controller->allIngredientIDs().size() : 0;
  addAction("mapPanel", D(1.0f), [] {
    logStart("loadCrafting");
    AutotestScriptController::setTheStateToLevel(48, 500);
    GameStateController::unlockItem(GameStateLocks::firstIngredient);
    GameStateController::unlockItem(GameStateLocks::firstPattern);
    if (CraftingController* crafting = CraftingController::instance()) {
      for (const std::string& id : crafting->allPatternIDs()) crafting->awardPatternByName(id);
      const std::vector<std::string> all = crafting->allIngredientIDs();
      // The position in the list serves as the amount, so the entries differ: the first ingredient
      // is awarded 0, the second 1, the third 2.
      for (std::size_t k = 0; k < all.size(); ++k) crafting->awardIngredient(all[k], static_cast<int>(k));
    }
    // Has to be set before the panel opens, and this group leaves it on.
    CraftingPanel::overrideTutorials = true;
    Preferences::device().deleteKey("craftingButtonTutorialNeedsToBeShown");
  });
  addAction("mapPanel", "[Crafting]", D(0.5f), false);
  // Adds the steps for one tab: open it, then picture and hide four entries at a time. A count of
  // 10 gives offsets 0, 4 and 8, so three pictures, the last with the two entries left; a count of
  // 0 only opens the tab. The hiding callback takes its flag by value, as this helper's arguments
  // are gone when it runs.
  const auto pages = [this](const char* tab, std::size_t count, bool patternList) {
    addAction("craftingPanel", tab, D(0.5f), false);
    for (std::size_t offset = 0; offset < count; offset += 4) {
      addAction("craftingPanel", D(0.25f), [] { capture(); });
      addAction("craftingPanel", D(0.5f), [patternList] {
        CraftingPanel* panel = findObjectOfType<CraftingPanel>();
        if (panel == nullptr) return;
        // Both scroll views belong to the same panel, so the flag must match the open tab. Hiding
        // entries in the other list would leave the next picture unchanged.
        const Ref<ScrollRect>& scroll = patternList ? panel->patternsScrollRect : panel->ingredientsScrollRect;
        hideFirstEntries(contentOf(scroll), scroll.get(), 4);
      });
    }
  };
  pages("[PatternsTab]", patterns, true);
  pages("[IngredientsTab]", ingredients, false);
  addAction("craftingPanel", "[Map]", D(0.5f), false);
}

// Shows the journey panels at successive stages: as found, one level past the highest, with three
// stars on the levels, and after the world prizes are claimed. The steps build on one another, so
// swapping them changes what the panels show.
void AutotestProofBot::loadHeroesJourney() {
  LevelController* levels = LevelController::instance();
  const int highest = levels ? levels->highestAvailableLevel(kMainMap) : 0;
  const auto open = [](const char* panel) { return [panel] { MenuController::showUI(panel); }; };
  addAction("mapPanel", D(0.5f), [] { logStart("loadHeroesJourney"); });
  loadBasicPanel("mapPanel", open(HeroesJourneyInfoPanel::kPanelName));
  // The highest level was read when the actions were added: 40 sets the state to level 41. Without
  // a LevelController at that time it is 0, which gives level 1 here and no passes through the
  // star loop below.
  addAction("mapPanel", D(1.0f), [highest] {
    AutotestScriptController::setTheStateToLevel(highest + 1, 500);
    if (PowerupController* powerups = PowerupController::instance()) powerups->debugUnlockAllCallouts();
  });
  loadBasicPanel("mapPanel", open(HeroesJourneyInfoPanel::kPanelName));
  loadBasicPanel("mapPanel", open(HeroesJourneyPanel::kPanelName));
  addAction("mapPanel", D(0.5f), [highest] {
    LevelController* catalogue = LevelController::instance();
    if (catalogue == nullptr) return;
    for (int number = 1; number <= highest; ++number) {
      const LevelController::LevelRef level = catalogue->levelWithNumber(number, std::nullopt, kMainMap);
      // Numbers without a level and levels that already have three stars are skipped. The rest are
      // completed with exactly the score that the third star needs.
      if (level && catalogue->totalStarsEarnedOnLevel(number, kMainMap) != 3) {
        catalogue->levelWasCompleted(level, level->scoreNeededForStar(3));
      }
    }
  });
  loadBasicPanel("mapPanel", open(HeroesJourneyPanel::kPanelName));
  addAction("mapPanel", D(0.5f), [] {
    const LevelController* catalogue = LevelController::instance();
    HeroesJourneyController* journey = HeroesJourneyController::instance();
    if (catalogue == nullptr || journey == nullptr) return;
    for (const std::string& id : catalogue->allWorldIDs()) {
      // An id that yields no world is skipped. The claims follow the star step, so the levels have
      // been completed by then.
      if (const LevelController::WorldRef world = catalogue->worldWithID(id)) journey->claimWorldCompletePrize(*world);
    }
  });
  loadBasicPanel("mapPanel", open(HeroesJourneyPanel::kPanelName));
}

void AutotestProofBot::loadOfferCalendar() {
  EventsController* events = EventsController::instance();
  const std::vector<std::string> ids = events ? events->calendars().allCalendarEventIds() : std::vector<std::string>{};
  addAction("mapPanel", D(0.25f), [] { logStart("loadOfferCalendar"); });
  if (ids.empty()) return;
  // Unlike the other groups, this one acts on the controller while actions are being added,
  // because the number of day steps depends on the dates of the calendar fetched next. The ids can
  // be non-empty only when events is not null, so the pointer needs no further test from here on.
  events->calendars().forceCalendarEventActive(ids.front());
  const std::shared_ptr<CalendarEventMeta> calendar = events->calendars().getCalendarEventWithId(ids.front());
  if (!calendar) return;
  // The shared pointer is copied into the callbacks and keeps the calendar data alive until they
  // have run.
  addAction("CalendarPanel", D(0.25f), [calendar] {
    CalendarPanel::show(calendar);
    if (CalendarPanel* panel = findObjectOfType<CalendarPanel>()) {
      panel->testResetDayButtonWasPressed();
      // Steps one day back because the day actions step forward before their picture. The offset
      // from the reset day runs from -1 to 0 for the first picture, then to 1, 2 and so on;
      // without this the reset day would be left out.
      panel->testDayChangeButtonWasPressed(-1);
    }
  });
  // The cast cuts off part days: a span of 7 days and 12 hours gives 7 day steps. A span under one
  // day, or an end before the start, gives none.
  const auto days = std::chrono::duration_cast<std::chrono::days>(calendar->endDateUTC - calendar->startDateUTC).count();
  for (long day = 0; day < days; ++day) {
    addAction("CalendarPanel", D(0.25f), [calendar] {
      CalendarPanel::show(calendar);
      if (CalendarPanel* panel = findObjectOfType<CalendarPanel>()) panel->testDayChangeButtonWasPressed(1);
      capture();
    });
  }
  addAction("CalendarPanel", D(1.0f), [] { MenuController::popUI(); });
}

}  // namespace carom
