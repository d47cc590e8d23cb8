/*
 * Answers questions about events by looking up the events controller afresh on each guarded call
 * and falling back to none, null, false or no action when the scene has none. Nothing is cached,
 * so an answer follows the controller as it comes and goes. Questions about daily levels, the
 * three-stage progress and the introduction and callout panels go to static functions instead,
 * without that check. HudEventLinks uses the same lookup for the bars.
 */
#include "app/flow/EventLinks.h"

#include "engine/text/AsciiCase.h"
#include "levels/catalogue/LevelMeta.h"
#include "meta/events/DailyEvents.h"
#include "meta/events/EventCalloutPanel.h"
#include "meta/events/EventModeIntroductionPanel.h"
#include "meta/events/EventsController.h"
#include "meta/events/TimedEventMeta.h"

namespace carom {
namespace {

// Without a controller in the scene nothing asks it (instance() would log its search every time).
EventsController* events() { return EventsController::ifPresent(); }

}  // namespace

// Only map and threeStage events are passed on as such. An event of another type gives none, just
// as no event does, so none doesn't prove that no event is running.
MapAndEvents::EventType EventLinks::currentEventType() {
  const EventsController* controller = events();
  const TimedEventMeta* event = controller ? controller->currentEvent.get() : nullptr;
  if (event == nullptr) return MapAndEvents::EventType::none;
  switch (event->eventType) {
    case TimedEventType::map:
      return MapAndEvents::EventType::map;
    case TimedEventType::threeStage:
      return MapAndEvents::EventType::threeStage;
    default:
      return MapAndEvents::EventType::none;
  }
}

// Null stands for no controller, no current event, or an event without a world; callers can't tell
// these apart.
std::shared_ptr<WorldMeta> EventLinks::currentEventWorld() {
  const EventsController* controller = events();
  return controller && controller->currentEvent ? controller->currentEvent->world : nullptr;
}

bool EventLinks::isThreeStageMap(const std::string& mapId) {
  // The level test is static and would answer without a controller, so the check in front is what
  // makes the answer false in a scene that has none.
  return events() != nullptr && EventsController::isThreeStageLevel(mapId);
}

// No controller check is made here, unlike in the reset below; the static function decides the
// answer alone.
int EventLinks::threeStageProgress() { return EventsController::threeStageProgress(); }

void EventLinks::resetThreeStageEventLevelProgress() {
  if (EventsController* controller = events()) controller->resetThreeStageEventLevelProgress();
}

bool EventLinks::isInsideSpecialEvent(const LevelMeta& level) {
  // The two daily tests need only the map id, while the last also needs a controller. In a scene
  // without one, a daily level still counts as inside an event and a three-stage level doesn't.
  return DailyEvents::isDailyChallengeLevel(level.mapId) || DailyEvents::isDailySeededLevel(level.mapId) ||
         isThreeStageMap(level.mapId);
}

bool EventLinks::isDailyChallengeMap(const std::string& mapId) { return DailyEvents::isDailyChallengeLevel(mapId); }

bool EventLinks::isDailySeededMap(const std::string& mapId) { return DailyEvents::isDailySeededLevel(mapId); }

bool EventLinks::isPreviousSeededEventPrizeAvailable() {
  const EventsController* controller = events();
  return controller && controller->dailies().isPreviousSeededEventPrizeAvailable();
}

void EventLinks::showDailyChallengeEvent() {
  if (EventsController* controller = events()) controller->dailies().showDailyChallengeEvent();
}

void EventLinks::showDailySeededEvent() {
  if (EventsController* controller = events()) controller->dailies().showDailySeededEvent();
}

void EventLinks::unloadActiveEvent() {
  if (EventsController* controller = events()) controller->unloadActiveEvent();
}

bool EventLinks::currentEventIsMapEvent() {
  const EventsController* controller = events();
  return controller && controller->mapEventIsActive();
}

bool EventLinks::canShowEventModeUnlockingSoonCallout() {
  const EventsController* controller = events();
  return controller && controller->canShowEventModeUnlockingSoonCallout();
}

// Opens the panel without asking whether it should; the matching canShow question is separate and
// has to be asked by the caller.
void EventLinks::showIntroUnlockSoon() { EventModeIntroductionPanel::showIntroUnlockSoon(); }

bool EventLinks::canShowEventModeNowActiveCallout() {
  const EventsController* controller = events();
  return controller && controller->canShowEventModeNowActiveCallout();
}

void EventLinks::showIntroNowUnlocked() { EventModeIntroductionPanel::showIntroNowUnlocked(); }

bool EventLinks::canSpecialEventCalloutBeShown() {
  const EventsController* controller = events();
  return controller && controller->canSpecialEventCalloutBeShown();
}

void EventLinks::showEventCallout() { EventCalloutPanel::showEventCallout(); }

bool HudEventLinks::hasEventsController() { return events() != nullptr; }

bool HudEventLinks::hasCurrentEvent() {
  const EventsController* controller = events();
  return controller && controller->eventIsActive();
}

bool HudEventLinks::hasUnseenPlayableEvent() {
  const EventsController* controller = events();
  // Without a controller this is null, and the test of it below then also keeps the controller
  // from being dereferenced.
  const auto first = controller ? controller->getFirstEventInListAvailableToPlay() : nullptr;
  // Only the first playable event is weighed. Ids are compared without regard to ASCII case, so
  // "Spring" after "spring" counts as already loaded.
  return first && !AsciiCase::equal(first->eventId, controller->lastLoadedEventId);
}

}  // namespace carom
