/*
 * Assembles the events list from fixed daily and journey rows and a pool of reusable event rows.
 * Moving in first hides both groups and fills the list; once the panel has arrived, either the
 * list or the locked note is shown. The list is refilled at move-in, when the events configuration
 * changes while the panel is enabled, and after a login attempt. A refill hides the pooled rows,
 * assigns events and activates the rows needed, since enabling is what makes a row draw itself.
 */
#include "meta/events/EventsListPanel.h"

#include <string>

#include "engine/config/EnvironmentController.h"
#include "engine/notifications/NotificationServer.h"
#include "foundation/clock/TimeController.h"
#include "foundation/clock/TrustedTimeSource.h"
#include "meta/events/DailyEvents.h"
#include "meta/events/EventsController.h"
#include "meta/events/EventsListDailyChallengeItem.h"
#include "meta/events/EventsListDailyLeaderboardItem.h"
#include "meta/events/EventsListEmptyNote.h"
#include "meta/events/EventsListHeroesJourneyItem.h"
#include "meta/events/EventsListItem.h"
#include "meta/events/TimedEventMeta.h"
#include "meta/heroes/HeroesJourneyController.h"
#include "meta/mapscreen/MapLessons.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "platform/device/Preferences.h"
#include "services/backend/GameSparksController.h"
#include "ui/panels/PanelStyle.h"
#include "ui/text/LocalizedUIDynamicText.h"

namespace carom {

void EventsListPanel::onEnable() {
  // The callback captures this, so the subscription must not outlive the panel; onDisable replaces
  // it with an empty one.
  configObserver_ = NotificationServer::instance().subscribe(
      gameObject(), EventsController::kConfigUpdated, NotificationServer::SimpleAction([this] { updateEventListDisplay(); }));
}

void EventsListPanel::onDisable() { configObserver_ = NotificationSubscription(); }

void EventsListPanel::panelWillMoveIn() {
  Preferences& preferences = Preferences::device();
  isShowingTutorial = preferences.getInt(kTutorialKey, 0) == 1;
  // Deleted as soon as it is read, so one request gives the tutorial one opening of the panel.
  if (isShowingTutorial) preferences.deleteKey(kTutorialKey);
  if (GameObject* list = eventsListGroup.get()) list->setActive(false);
  if (GameObject* locked = lockedGroup.get()) locked->setActive(false);
  updateEventListDisplay();
}

// Relies on panelWillMoveIn having hidden both groups: it turns one on and does not turn the other
// off.
void EventsListPanel::panelDidMoveIn() {
  const EventsController* events = EventsController::ifPresent();
  if (events && events->areMapEventsUnlocked()) {
    if (GameObject* list = eventsListGroup.get()) list->setActive(true);
    checkForShowingTutorial();
    return;
  }
  if (GameObject* locked = lockedGroup.get()) locked->setActive(true);
  if (LocalizedUIDynamicText* note = eventLockedNote.get()) {
    const int level = EnvironmentController::instance().intForKey("unlock map events at level", 0);
    note->updateReplacements(std::to_string(level), "", "");
  }
}

void EventsListPanel::checkForShowingTutorial() {
  EventsListDailyChallengeItem* daily = dailyChallengeListItem.get();
  const GameObject* play = daily ? daily->playButton.get() : nullptr;
  // The lesson points at the play button, so the daily row must be active. The flag is cleared
  // below either way, so a lesson that could not be shown is not kept for later.
  if (isShowingTutorial && play && daily->gameObject()->activeSelf())
    MapLessons::current().teachDailyChallenge(play->getComponent<RectTransform>());
  isShowingTutorial = false;
}

// Grows the pool until the index exists, so rows are made on demand and reused by later refills:
// asking for index 2 with one row pooled creates two more. Returns null when the content parent,
// the new object or its item component is missing.
EventsListItem* EventsListPanel::rowAt(std::size_t index) {
  while (listItemPool.size() <= index) {
    Transform* content = listContent.get();
    GameObject* row = content ? instantiate(kRowTemplate, content) : nullptr;
    EventsListItem* item = row ? row->getComponent<EventsListItem>() : nullptr;
    if (item == nullptr) return nullptr;
    // A new row waits inactive until its event is set, so that activating it then makes it draw.
    row->setActive(false);
    listItemPool.emplace_back(item);
  }
  return listItemPool[index].get();
}

void EventsListPanel::updateEventListDisplay() {
  // Rows about to be reused are hidden as well, so that their later activation is a real change
  // and runs onEnable again. Rows that are no longer needed simply stay hidden.
  for (const auto& row : listItemPool) {
    if (EventsListItem* item = row.get()) item->gameObject()->setActive(false);
  }
  const EventsController* events = EventsController::ifPresent();
  if (EventsListDailyChallengeItem* daily = dailyChallengeListItem.get()) {
    daily->gameObject()->setActive(TimeController::shouldShowDailyChallengeMode());
  }
  if (EventsListDailyLeaderboardItem* daily = dailyLeaderboardListItem.get()) {
    // The top tiers leave the row out.
    daily->gameObject()->setActive(
        events && DailyEvents::canShowDailySeeded() &&
        EnvironmentController::instance().boolForKey("enable daily seeded leaderboard", false) &&
        events->dailies().getDailySeededTier() <= 3);
  }
  if (EventsListHeroesJourneyItem* journey = heroesJourneyItem.get()) {
    journey->gameObject()->setActive(HeroesJourneyController::isFeatureEnabled() &&
                                     HeroesJourneyController::isHeroesJourneyOpen());
  }
  setActive(gameSparksLoginFrame, threeStageLeaderboardsEnabled() && GameSparksController::IsGameSparksEnabled() &&
                                       !GameSparksController::IsLoggedIn());
  if (Image* icon = gameSparksLogInIcon.get()) icon->sprite = PanelStyle::vectorSprite(GameSparksController::GetLoginButtonIcon());
  // Counts rows filled, not events examined, so an event left out of the list does not leave a gap
  // in the pool.
  std::size_t used = 0;
  if (events) {
    for (const auto& event : events->allEvents()) {
      if (!event->isEventVisibleInList()) continue;
      EventsListItem* row = rowAt(used);
      if (row == nullptr) break;
      ++used;
      // Must come before the activation below, because the row's onEnable reads eventItem at once.
      row->eventItem = event;
      row->gameObject()->setActive(true);
    }
  }
  // Null hides the note, which covers both a list with rows and a missing controller.
  showEmptyNote(used == 0 ? events : nullptr);
  // Rows may just have been added to the list, so the closing entries are moved to the end again
  // on each refill, the login frame after the journey row.
  if (EventsListHeroesJourneyItem* journey = heroesJourneyItem.get()) journey->transform()->setAsLastSibling();
  if (GameObject* login = gameSparksLoginFrame.get()) login->transform()->setAsLastSibling();
}

void EventsListPanel::showEmptyNote(const EventsController* events) {
  EventsListEmptyNote* note = emptyNote.get();
  if (note == nullptr) return;
  note->gameObject()->setActive(events != nullptr);
  if (events == nullptr) return;
  // The count comes from trusted time only; without it nothing can be said about the schedule.
  TrustedTimeSource& clock = TrustedTimeSource::current();
  const bool ready = clock.IsReady();
  const DateTime now = ready ? clock.UtcTime() : kMinDateTime;
  // While the clock is not ready a null event is passed, so the note takes its nothing-scheduled
  // branch and does not read the minimum date.
  note->showNextEvent(ready ? events->nextEventToStart(now) : nullptr, now);
}

bool EventsListPanel::threeStageLeaderboardsEnabled() {
  return EnvironmentController::instance().boolForKey(EventsController::developmentBuild
                                                          ? "enable disco party leaderboards in dev"
                                                          : "enable disco party leaderboards in release",
                                                      false);
}

void EventsListPanel::gameSparksLoginButtonWasPressed() {
  // The answer may come after the panel is gone, so the callback holds a Ref and checks it instead
  // of capturing a plain pointer. The result is ignored, and the list is refilled after a failed
  // login too.
  GameSparksController::ConnectToGameSparksWithBestAuth(true, [self = Ref<EventsListPanel>(this)](bool) {
    if (EventsListPanel* panel = self.get()) panel->updateEventListDisplay();
  });
}

// Rows come back in pool order, which is the order in which events were assigned. The pool keeps
// the rows, and a later refill may hide them or give them other events.
std::vector<EventsListItem*> EventsListPanel::shownRows() const {
  std::vector<EventsListItem*> shown;
  for (const auto& row : listItemPool) {
    if (EventsListItem* item = row.get(); item && item->gameObject()->activeSelf()) shown.push_back(item);
  }
  return shown;
}

}  // namespace carom
