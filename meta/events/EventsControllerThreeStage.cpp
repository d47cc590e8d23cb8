/*
 * Runs the three-stage challenge of the events controller: choosing its event, opening the panel
 * that fits its progress, gathering rewards and paying the final prize. The state lives in the
 * controller's currentEvent, so showing or resetting by id first makes that event active, and
 * later calls without an id work on it. Showing passes a config switch, level clean-up, event
 * selection and the entry fee before a stage panel opens. Closing either unloads the event at once
 * or leaves that to the completion of the prize claim.
 */
#include <string>

#include "economy/rewards/AwardPanelController.h"
#include "economy/rewards/ChestReveal.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/loot/LootDropTableController.h"
#include "engine/text/AsciiCase.h"
#include "foundation/clock/TimeController.h"
#include "levels/catalogue/LevelMeta.h"
#include "meta/events/EventsController.h"
#include "meta/events/TimedEventMeta.h"
#include "meta/mapscreen/MapPanel.h"
#include "meta/mapscreen/MapScreenServices.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "ui/localization/LocalizedTextLookup.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

constexpr const char* kThreeStageLog = "[EventsController] ";
constexpr int kStageLootDraws = 5;
// Followed by the stage to play: 1 to 3, and 4 once all three are won.
constexpr const char* kStageTitlePrefix = "disco_event_stage_start_";

// The pointer is borrowed from currentEvent and does not keep the event alive, so use it at once
// and do not store it. Null when there is no controller or no current event.
TimedEventMeta* currentThreeStageEvent() {
  EventsController* events = EventsController::ifPresent();
  return events ? events->currentEvent.get() : nullptr;
}

void logBadThreeStageId(std::string_view eventId) {
  KDebug::LogError(std::string(kThreeStageLog) + "Tried to showThreeStageEvent with bad Id: " + std::string(eventId));
}

}  // namespace

bool EventsController::canShowThreeStageChallenge() {
  return EnvironmentController::instance().boolForKey(
      developmentBuild ? "show three stage event in dev" : "show three stage event in release", false);
}

bool EventsController::isThreeStageLevel(std::string_view mapId) {
  if (!canShowThreeStageChallenge()) return false;
  const TimedEventMeta* event = currentThreeStageEvent();
  if (event == nullptr || event->eventType != TimedEventType::threeStage) return false;
  // An event without a map name must stop here: in the comparison below it would match an empty
  // mapId.
  if (event->threeStageMapName.empty()) {
    KDebug::LogError(std::string(kThreeStageLog) + "checking map [" + std::string(mapId) +
                     "] for current active three stage event [" + event->eventId + "] but has no defined map name!");
    return false;
  }
  return AsciiCase::equal(event->threeStageMapName, mapId);
}

bool EventsController::isThreeStageLevel(const LevelMeta& theLevel) { return isThreeStageLevel(theLevel.mapId); }

// Without an id the current event is read; with one, that event is read without being made
// current. A missing controller or event also gives 0, so 0 does not prove that an event exists.
int EventsController::threeStageProgress(std::optional<std::string_view> eventId) {
  const EventsController* events = ifPresent();
  if (events == nullptr) return 0;
  const TimedEventMeta* event = eventId ? events->timedEventMetaWithId(*eventId).get() : events->currentEvent.get();
  return event ? event->threeStageProgress() : 0;
}

std::string EventsController::threeStageEventTitle() {
  const TimedEventMeta* event = currentThreeStageEvent();
  if (event == nullptr) return "???";
  // The text is for the stage to play next, one above the stages won: progress 1 gives the key
  // disco_event_stage_start_2.
  return LocalizedTextLookup::stringForKey(kStageTitlePrefix + std::to_string(event->threeStageProgress() + 1));
}

// Shared first step of showing and resetting: an id replaces the current event, no id keeps it. An
// unknown id fails before setActiveEvent is reached. On true, currentEvent is not null, and the
// callers dereference it without another check.
bool EventsController::makeThreeStageEventCurrent(std::optional<std::string_view> eventId) {
  if (eventId) {
    const auto event = timedEventMetaWithId(*eventId);
    if (!event) {
      logBadThreeStageId(*eventId);
      return false;
    }
    setActiveEvent(event);
  }
  if (!currentEvent) {
    logBadThreeStageId("none");
    return false;
  }
  return true;
}

void EventsController::showThreeStageEvent(std::optional<std::string_view> eventId) {
  if (!canShowThreeStageChallenge()) return;
  // The level is cleaned up before the event is looked up, so this happens even when the id turns
  // out to be unknown.
  if (PlaytimeOverseer* director = PlaytimeOverseer::instance()) director->cleanUpAfterLevelClose();
  if (!makeThreeStageEventCurrent(eventId)) return;
  // The fee comes before progress, so an unpaid event shows the buy-in panel whatever stages it
  // has won.
  if (!currentEvent->isEntryFeePaid()) {
    KDebug::LogOrange("ENTRY FEE IS NOT PAID!");
    MenuController::showUI(kBuyInPanel, currentEvent);
    return;
  }
  KDebug::LogPink("ENTRY FEE IS PAID!");
  const int progress = currentEvent->threeStageProgress();
  // Progress 0 opens the start panel, 1 and 2 the progress panel, 3 or more the success panel.
  const char* panel = progress <= 0 ? kStartPanel : progress >= 3 ? kSuccessPanel : kProgressPanel;
  MenuController::showUI(panel, currentEvent);
}

void EventsController::showFailThreeStageEvent() {
  if (!currentEvent) {
    KDebug::LogError(std::string(kThreeStageLog) + "Tried to fail a null event");
    return;
  }
  MapPanel::switchToMapMain();
  // With no stage won there is no progress to lose, so the normal entry flow runs again, with its
  // switch and fee checks.
  if (currentEvent->threeStageProgress() == 0) {
    showThreeStageEvent();
  } else {
    MenuController::showUI(kLostProgressPanel);
  }
}

void EventsController::resetThreeStageEventLevelProgress(std::optional<std::string_view> eventId) {
  if (!makeThreeStageEventCurrent(eventId)) return;
  currentEvent->resetThreeStageProgress();
}

void EventsController::addThreeStageReward(const std::string& reward) {
  if (TimedEventMeta* event = currentThreeStageEvent()) event->addStageReward(reward);
}

std::vector<std::string> EventsController::threeStageRewardItems() {
  const TimedEventMeta* event = currentThreeStageEvent();
  return event ? event->stageRewards : std::vector<std::string>{};
}

// Stage 3 takes the first space-separated word of the event's own otherRewards when there is one:
// "itemA itemB" gives "itemA", and a string without a space is used whole. Otherwise the loot
// table named for the stage is drawn from.
std::string EventsController::dropThreeStageLootItem(int stageIndex) {
  const TimedEventMeta* event = currentThreeStageEvent();
  if (stageIndex == 3 && event && !event->otherRewards.empty()) {
    const std::string& rewards = event->otherRewards;
    return rewards.substr(0, rewards.find(' '));
  }
  const std::string table = "disco_loot_drop_stage_" + std::to_string(stageIndex);
  // A draw that gives nothing or an unavailable item is repeated, up to five draws in all; after
  // that the item of last resort is returned.
  for (int draw = 0; draw < kStageLootDraws; ++draw) {
    const std::string drawn = LootDropTableController::instance().dropLootFromBag(table);
    // An empty or unknown table draws "none", which is no reward either.
    const bool nothing = drawn.empty() || AsciiCase::equal(drawn, "none");
    if (!nothing && AwardPanelController::itemIsAvailable(drawn)) return AwardPanelController::expandLootItem(drawn);
  }
  return AwardPanelController::lootItemOfLastResort();
}

void EventsController::claimThreeStagePrize(std::function<void()> completion) {
  // Holding the shared pointer keeps the event alive through the claim, even if the controller's
  // current event changes meanwhile.
  const std::shared_ptr<TimedEventMeta> event = ifPresent() ? ifPresent()->currentEvent : nullptr;
  if (!event) return;
  // A completed event has had its prize: a second claim (say from a stale screen) grants nothing.
  if (event->playerCompletedEvent) {
    // The completion still runs, so closeThreeStageEvent gets to unload the event.
    if (completion) completion();
    return;
  }
  // A copy, so adding the final item does not grow the event's own stageRewards.
  std::vector<std::string> rewards = event->stageRewards;
  rewards.push_back(dropThreeStageLootItem(3));
  // Completed and saved before the reveal grants, so a quit while it is open cannot pay twice.
  event->playerDidCompleteEvent();
  ChestReveal::current().showChestOpen(rewards, event->eventId, BoxType::eventChest, std::move(completion));
}

void EventsController::closeThreeStageEvent(bool claimPrize) {
  MenuController::clearToMain();
  if (claimPrize) {
    // Unloading is handed on as the claim's completion. The controller is looked up again at that
    // point, as it may be gone by then.
    claimThreeStagePrize([] {
      if (EventsController* events = ifPresent()) events->unloadActiveEvent();
    });
    return;
  }
  unloadActiveEvent();
  MapScreenServices::current().eventsButtonWasPressed();
}

// Rebuilds progress from zero instead of adding to it, so lowering works too: 2 gives stars to
// levels 1 and 2, 3 or more to all three, 0 or less to none.
void EventsController::setThreeStageProgress(int progress) {
  if (!currentEvent) return;
  currentEvent->resetThreeStageProgress();
  if (progress >= 3) {
    currentEvent->setStarForLevel(3, 1, true);
    currentEvent->setStarForLevel(2, 1, true);
  }
  if (progress == 2) currentEvent->setStarForLevel(2, 1, true);
  if (progress >= 1) currentEvent->setStarForLevel(1, 1, true);
}

std::shared_ptr<TimedEventMeta> EventsController::getNextThreeStageTimedEventMeta() const {
  const DateTime now = TimeController::timeNow();
  for (const auto& event : timedEvents_) {
    // An event starting exactly now still counts. Entries are taken in list order, with no
    // comparison between their start times.
    if (event->eventType == TimedEventType::threeStage && !(event->startDateUTC < now)) return event;
  }
  return nullptr;
}

}  // namespace carom
