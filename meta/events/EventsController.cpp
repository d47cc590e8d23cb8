/*
 * Turns configuration commands into a list of event definitions and a sorted list of scheduled
 * events, and tracks the one event the player is in. bootstrap registers the commands; a
 * definition line comes first, then a schedule line is joined to it and handed to addNewEvent,
 * which filters, sorts and announces the result. bootstrapComplete restores the saved map event by
 * searching those lists, so it relies on the configuration lines having run. From then on
 * setActiveEvent chooses currentEvent, several of the level and score answers are given only for
 * that event, and saveState writes the choice back. Text ids are looked up without regard to case.
 */
#include "meta/events/EventsController.h"

#include <algorithm>

#include "engine/commands/Command.h"
#include "engine/commands/CommandDispatch.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/text/AsciiCase.h"
#include "foundation/clock/DailyChallengeAvailability.h"
#include "foundation/clock/TimeController.h"
#include "foundation/clock/TrustedTimeSource.h"
#include "foundation/state/GameStateController.h"
#include "foundation/state/GameStateList.h"
#include "levels/catalogue/LevelController.h"
#include "levels/catalogue/LevelMeta.h"
#include "meta/events/DailyEvents.h"
#include "meta/events/EventAchievementCounts.h"
#include "meta/events/EventMeta.h"
#include "meta/events/EventCalendars.h"
#include "meta/events/EventStickers.h"
#include "meta/events/EventsOnMap.h"
#include "meta/events/TimedEventMeta.h"
#include "meta/heroes/HeroesJourneyController.h"
#include "meta/map/MapController.h"
#include "meta/map/MapNarrative.h"
#include "meta/map/MapSectionTemplate.h"

namespace carom {
namespace {

constexpr const char* kLog = "[EventsController] ";

EnvironmentController& config() { return EnvironmentController::instance(); }

// saveState writes the word "none" where there is no event, so both that word and an empty text
// count as no event when read back.
bool isNoneText(std::string_view text) { return text.empty() || AsciiCase::equal(text, "none"); }

// The daily challenge keeps one best score, whichever level the day brought.
int scoreSlot(const LevelMeta& level) { return DailyEvents::isDailyChallengeLevel(&level) ? 1 : level.levelNumber; }

}  // namespace

// The helpers receive a reference to a controller that is still being built, and they are created
// in the order the header declares them. A helper's constructor must therefore not reach for
// another helper through the controller.
EventsController::EventsController()
    : onMap_(std::make_unique<EventsOnMap>(*this)),
      dailies_(std::make_unique<DailyEvents>(*this)),
      stickers_(std::make_unique<EventStickers>(*this)),
      calendars_(std::make_unique<EventCalendars>(*this)),
      achievementCounts_(std::make_unique<EventAchievementCounts>(*this)) {}

// Defined here because the header only forward-declares the helper types, and unique_ptr needs the
// complete types to destroy them.
EventsController::~EventsController() = default;

void EventsController::awake() {
  SingletonComponent<EventsController>::awake();
  // The first controller stays the present one for as long as this reference is set, so a second
  // one waking up does not displace it.
  if (!present_) present_ = Ref<EventsController>(this);
  // The slots lend out helpers that this object owns. The handles are members declared after their
  // helpers, and members are destroyed in reverse order, so each handle goes before the helper it
  // exposes.
  mapSlot_ = MapEvents::install(*onMap_);
  stickerSlot_ = StickerBook::install(*stickers_);
  achievementCountsSlot_ = AchievementCounts::install(*achievementCounts_);
  DailyChallengeAvailability::setCheck(&DailyEvents::canShowDailyChallenge);
}

// Only the controller that ifPresent returns removes the availability check; a duplicate being
// destroyed leaves it in place for the one still in use.
void EventsController::onDestroy() {
  if (present_.get() == this) DailyChallengeAvailability::setCheck({});
}

void EventsController::bootstrap() {
  CommandDispatch& dispatch = CommandDispatch::dispatcher();
  // The dispatcher outlives this controller: a line run after it is gone does nothing.
  const auto bind = [self = Ref<EventsController>(this)](void (*action)(EventsController&, Command&)) {
    // The action is a plain function pointer, so the lambdas passed to bind below cannot capture
    // anything and must work through the controller they are given.
    return [self, action](Command& line) {
      if (EventsController* events = self.get()) action(*events, line);
    };
  };
  dispatch.registerFunction("defineEvent", bind([](EventsController& e, Command& line) { e.defineEvent(line); }));
  // A schedule line looks its definition up at once, so the matching defineEvent line has to run
  // earlier.
  dispatch.registerFunction("scheduleEvent", bind([](EventsController& e, Command& line) { e.scheduleEvent(line); }));
  dispatch.registerFunction("defineSticker",
                            bind([](EventsController& e, Command& line) { e.stickers_->defineSticker(line); }));
  dispatch.registerFunction("defineCalendarEvent",
                            bind([](EventsController& e, Command& line) { e.calendars_->defineCalendarEvent(line); }));
  dispatch.registerFunction("defineCalendarEventItem", bind([](EventsController& e, Command& line) {
                              e.calendars_->defineCalendarEventItem(line);
                            }));
  dispatch.registerFunction(DailyEvents::kPrizeTierCommand, bind([](EventsController& e, Command& line) {
                              e.dailies_->defineLeaderboardPrizeTier(line);
                            }));
  // The scene supplies only lists of art names. The picture lookups search these four sets, so
  // they need this step first.
  eventPreviewImages.load(eventPreviewImageLibrary);
  popupImages.load(popupImageLibrary);
  stickerImages.load(stickerImageLibrary);
  eventCalloutImages.load(eventCalloutImageLibrary);
}

// The state is a plain sequence without names: the reads must keep the same order and types as the
// pushes in saveState, which are map event, last loaded event, stickers and leaderboard day. The
// arguments are the defaults for a player without saved state.
void EventsController::bootstrapComplete() {
  stateList_ = std::make_unique<GameStateList>(kStateKey);
  GameStateList& state = *stateList_;
  const std::string savedMapEvent = state.nextString("none");
  lastLoadedEventId = state.nextString("none");
  unlockedStickers = state.nextStringList();
  std::erase_if(unlockedStickers, [](const std::string& id) { return id.empty(); });
  dayIntForDailyLeaderboardCompleted = state.nextInt(-1);
  // This must follow the four reads. A successful load calls saveState, which resets the state and
  // writes each field again, so a field not yet read would be replaced by its default. The false
  // argument makes the event current without loading its map.
  if (!isNoneText(savedMapEvent) && areAnyMapEventsVisibleInList()) loadMapEvent(savedMapEvent, false);
  checkThreeStageDefinitions();
  // Both callouts are offered only while their item is locked. Unlocking the items here keeps a
  // player who already has map events at start-up from being told about them again.
  if (areMapEventsUnlocked()) {
    GameStateController::unlockItem(GameStateLocks::eventsModeUnlockSoon);
    GameStateController::unlockItem(GameStateLocks::eventsModeNowActive);
  }
  for (const auto& event : timedEvents_) event->validate();
  calendars_->validate();
}

// Writes the state in the order bootstrapComplete reads it. Change the two together.
void EventsController::saveState() {
  if (!stateList_) stateList_ = std::make_unique<GameStateList>(kStateKey);
  GameStateList& state = *stateList_;
  state.reset();
  // Only a map event is stored as the event to return to. If the current event is a three-stage
  // one, "none" is written here and the next start does not resume it, though lastLoadedEventId
  // still names it.
  state.pushState(mapEventIsActive() ? currentEvent->eventId : std::string("none"));
  state.pushState(lastLoadedEventId.empty() ? std::string("none") : lastLoadedEventId);
  state.pushListState(unlockedStickers);
  state.pushState(static_cast<std::int32_t>(dayIntForDailyLeaderboardCompleted));
  state.save(false);
}

void EventsController::defineEvent(const Command& theCommand) {
  auto definition = std::make_shared<EventMeta>(theCommand);
  // A definition with the same id, in whatever case, is replaced rather than kept beside the new
  // one, and the new one goes to the end of the list.
  std::erase_if(eventDefinitions_, [&](const auto& known) { return AsciiCase::equal(known->configID, definition->configID); });
  eventDefinitions_.push_back(definition);
  // A definition without a known type gets a test event made on the spot, so it joins the
  // scheduled list without a schedule line of its own.
  if (definition->eventType == TimedEventType::unknown) {
    auto testEvent = std::make_shared<TimedEventMeta>();
    testEvent->attachTestEventDefinition(*definition);
    addNewEvent(testEvent);
  }
  // Events scheduled earlier are attached to the new definition, so redefining an event also
  // reaches the records already in the list.
  for (const auto& event : timedEvents_) {
    if (event->eventDefinitionReferenceId == definition->configID) event->attachEventDefinition(*definition, true);
  }
}

void EventsController::scheduleEvent(const Command& theCommand) {
  auto event = std::make_shared<TimedEventMeta>(theCommand);
  const std::shared_ptr<EventMeta> definition = eventDefinitionWithId(event->eventIdForLevelConfig);
  // Without its definition the event is dropped: nothing is added, nothing already scheduled is
  // replaced, and no notification goes out.
  if (!definition) {
    KDebug::LogError("CANNOT FIND EVENT WITH ID " + event->eventIdForLevelConfig +
                     ", be sure that the event definition is before the schedule event in the config file");
    return;
  }
  // The definition is attached before the event is added because addNewEvent reads the event's
  // type, its visibility flags and its place in the order straight away.
  event->attachEventDefinition(*definition, false);
  addNewEvent(event);
}

// Replaces the scheduled event with the same id, if there is one, and then adds the new event if
// this kind of build shows it. The removal comes first and does not depend on visibility, so a
// replacement hidden in this build still takes the old event out.
void EventsController::addNewEvent(std::shared_ptr<TimedEventMeta> theEvent) {
  const auto sameId = [&](const std::shared_ptr<TimedEventMeta>& known) {
    return AsciiCase::equal(known->eventId, theEvent->eventId);
  };
  if (const auto found = std::find_if(timedEvents_.begin(), timedEvents_.end(), sameId); found != timedEvents_.end()) {
    // The replaced record leaves the daily lists too, or it would shadow its replacement there.
    const TimedEventMeta* replaced = found->get();
    // Records are compared by address, so exactly the replaced one leaves the daily lists,
    // whatever its type was.
    for (auto* daily : {&dailyChallengeEvents_, &dailySeededEvents_})
      std::erase_if(*daily, [replaced](const auto& known) { return known.get() == replaced; });
    timedEvents_.erase(found);
  }
  // A developer build also keeps the events scheduled for developer builds only.
  if (developmentBuild ? theEvent->visibleInDevBuild : theEvent->visibleInReleaseBuild) {
    timedEvents_.push_back(theEvent);
    if (theEvent->eventType == TimedEventType::dailyChallenge) dailyChallengeEvents_.push_back(theEvent);
    if (theEvent->eventType == TimedEventType::dailySeeded) dailySeededEvents_.push_back(theEvent);
    // Being stable, the sort keeps events that compare equal in the order they were added.
    // Searches that return the first match depend on this order. The two daily lists are not
    // sorted and stay in the order of adding.
    std::stable_sort(timedEvents_.begin(), timedEvents_.end(),
                     [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
  }
  // Posted even when the new event was filtered out, since an old one may have been removed.
  NotificationServer::instance().postNotification(kConfigUpdated);
}

// addNewEvent leaves one record per id regardless of case, so the first match is the only one.
// Null when the id is not scheduled in this build.
std::shared_ptr<TimedEventMeta> EventsController::timedEventMetaWithId(std::string_view eventId) const {
  for (const auto& event : timedEvents_) {
    if (AsciiCase::equal(event->eventId, eventId)) return event;
  }
  return nullptr;
}

// These are definition ids, in the order defined, including definitions that no event is scheduled
// for. allTimedEventIds gives the ids of scheduled events in schedule order.
std::vector<std::string> EventsController::allEventIds() const {
  std::vector<std::string> ids;
  for (const auto& definition : eventDefinitions_) {
    if (std::find(ids.begin(), ids.end(), definition->configID) == ids.end()) ids.push_back(definition->configID);
  }
  return ids;
}

std::vector<std::string> EventsController::allTimedEventIds() const {
  std::vector<std::string> ids;
  for (const auto& event : timedEvents_) {
    if (std::find(ids.begin(), ids.end(), event->eventId) == ids.end()) ids.push_back(event->eventId);
  }
  return ids;
}

std::shared_ptr<EventMeta> EventsController::eventDefinitionWithId(std::string_view configID) const {
  for (const auto& definition : eventDefinitions_) {
    if (AsciiCase::equal(definition->configID, configID)) return definition;
  }
  return nullptr;
}

// Empty when no event is current, which callers can tell apart from an event with an empty id.
std::optional<std::string> EventsController::currentEventId() const {
  if (!currentEvent) return std::nullopt;
  return currentEvent->eventId;
}

bool EventsController::mapEventIsActive() const {
  return currentEvent && currentEvent->eventType == TimedEventType::map;
}

bool EventsController::threeStageEventIsActive() const {
  return currentEvent && currentEvent->eventType == TimedEventType::threeStage;
}

// A null event is ignored, so this cannot be used to leave an event; unloadActiveEvent and
// dropActiveEvent do that. Nothing is saved here, so a caller that wants the choice kept has to
// call saveState, as loadMapEvent does.
void EventsController::setActiveEvent(const std::shared_ptr<TimedEventMeta>& eventMeta) {
  if (!eventMeta) return;
  currentEvent = eventMeta;
  currentEvent->activate();
  // Stays set after the event is unloaded, so it names the last event entered and not necessarily
  // the current one.
  lastLoadedEventId = currentEvent->eventId;
  if (HeroesJourneyController* journey = HeroesJourneyController::instance()) journey->stopPlayingFromHeroesJourney();
}

void EventsController::unloadActiveEvent() {
  if (!currentEvent) return;
  // Has to be read before currentEvent is cleared, because mapEventIsActive looks at it.
  const bool wasMapEvent = mapEventIsActive();
  // Cleared before the map is told to unload, so anything that asks during the unloading already
  // finds no active event.
  currentEvent = nullptr;
  if (wasMapEvent) {
    if (MapController* map = MapController::instance()) map->unloadEventMap();
  }
  saveState();
}

void EventsController::dropActiveEvent() {
  currentEvent = nullptr;
  saveState();
}

// Needs both the configuration switch and enough progress on the main map. With the setting at 20,
// a highest unlocked level of 19 gives false and 20 gives true. Without a level catalogue progress
// counts as 0, so only a setting of 0 or less passes.
bool EventsController::areMapEventsUnlocked() const {
  if (!config().boolForKey("enable map events", false)) return false;
  LevelController* catalogue = LevelController::instance();
  const int highest = catalogue ? catalogue->highestLevelUnlocked(std::string_view("main")) : 0;
  return highest >= config().intForKey("unlock map events at level", 0);
}

// Makes a map event current, and with loadMap also brings up its map. An unknown id, another kind
// of event or one not available to play leaves everything unchanged, without a log line. Only the
// configuration switch is checked here, not the player's level; bootstrapComplete tests that
// itself before calling.
void EventsController::loadMapEvent(std::string_view eventId, bool loadMap) {
  if (!config().boolForKey("enable map events", false)) return;
  const std::shared_ptr<TimedEventMeta> event = timedEventMetaWithId(eventId);
  if (!event || event->eventType != TimedEventType::map || !event->isEventAvailableToPlay()) return;
  setActiveEvent(event);
  if (loadMap) loadEventMapSection(currentEvent.get());
  saveState();
}

// The result points into eventMapSections, so it must not be kept across a change to that list.
const AssetProxy* EventsController::mapSectionProxyWithName(std::string_view theName) const {
  for (const AssetProxy& proxy : eventMapSections) {
    if (AsciiCase::equal(proxy.GetName(), theName)) return &proxy;
  }
  return nullptr;
}

bool EventsController::loadEventMapSection(const TimedEventMeta* theEvent) {
  if (theEvent == nullptr) {
    KDebug::LogError(std::string(kLog) + "loadEventMapSection was called with a null TimedEventMeta");
    return false;
  }
  MapController* map = MapController::instance();
  const AssetProxy* proxy = mapSectionProxyWithName(theEvent->mapTemplateName);
  // A map that is already loaded is only activated again, which avoids fetching the template a
  // second time.
  if (map && proxy && map->isEventMapLoaded(proxy->GetName())) {
    map->activateEventMap();
    return true;
  }
  const std::shared_ptr<const MapSectionRecord> section = mapSectionForEvent(theEvent);
  if (!section) {
    KDebug::LogError(std::string(kLog) + "Cannot find map section for event '" + theEvent->eventId + "' with name '" +
                     theEvent->mapTemplateName + "'");
    return false;
  }
  // Without a map controller the answer is still true: it says that the template was found, not
  // that a map is now showing.
  if (map) map->loadEventMap(section);
  return true;
}

std::shared_ptr<const MapSectionRecord> EventsController::mapSectionForEvent(const TimedEventMeta* theEvent) const {
  if (theEvent == nullptr) return nullptr;
  return mapSectionWithName(theEvent->mapTemplateName);
}

// Null both when no template has this name and when its asset does not load; loadEventMapSection
// reports the two cases alike.
std::shared_ptr<const MapSectionRecord> EventsController::mapSectionWithName(std::string_view theName) const {
  const AssetProxy* proxy = mapSectionProxyWithName(theName);
  if (proxy == nullptr) return nullptr;
  const auto loaded = proxy->LoadAsset<MapSectionTemplate>(true);
  return loaded ? loaded->record : nullptr;
}

// Looks at scheduled events only. eventWithMap searches the definitions instead, so it can find a
// map whose event is not scheduled or is hidden in this build.
bool EventsController::eventForMapExists(std::string_view mapTemplateName) const {
  return std::any_of(timedEvents_.begin(), timedEvents_.end(), [&](const auto& event) {
    return event->eventType == TimedEventType::map && AsciiCase::equal(event->mapTemplateName, mapTemplateName);
  });
}

std::shared_ptr<EventMeta> EventsController::eventWithMap(std::string_view mapTemplateName) const {
  for (const auto& definition : eventDefinitions_) {
    if (definition->eventType == TimedEventType::map && AsciiCase::equal(definition->mapTemplateName, mapTemplateName))
      return definition;
  }
  return nullptr;
}

// When several events share the template, the first in schedule order is taken. Neither its dates
// nor the player's progress are checked, and the choice is not saved here.
void EventsController::setEventActiveWithMapSection(std::string_view mapTemplateName) {
  for (const auto& event : timedEvents_) {
    if (event->eventType == TimedEventType::map && AsciiCase::equal(event->mapTemplateName, mapTemplateName)) {
      setActiveEvent(event);
      return;
    }
  }
  KDebug::LogError("CANNOT FIND EVENT FOR MAP: " + std::string(mapTemplateName));
}

bool EventsController::areAnyMapEventsVisibleInList() const {
  return areMapEventsUnlocked() && std::any_of(timedEvents_.begin(), timedEvents_.end(), [](const auto& event) {
           return event->eventType == TimedEventType::map && event->isEventVisibleInList();
         });
}

// The map event unlock gates this answer, but events of other kinds count towards it too.
bool EventsController::areAnyEventsAvailableToPlay() const {
  return areMapEventsUnlocked() && std::any_of(timedEvents_.begin(), timedEvents_.end(),
                                               [](const auto& event) { return event->isEventAvailableToPlay(); });
}

bool EventsController::areAnyEventsVisibleInList() const {
  return areMapEventsUnlocked() && std::any_of(timedEvents_.begin(), timedEvents_.end(),
                                               [](const auto& event) { return event->isEventVisibleInList(); });
}

std::vector<std::shared_ptr<TimedEventMeta>> EventsController::getAllVisibleEvents() const {
  std::vector<std::shared_ptr<TimedEventMeta>> visible;
  // The list stays empty unless at least one event can be played. Two events that are visible but
  // not yet playable give an empty list, not a list of two.
  if (!areAnyEventsAvailableToPlay()) return visible;
  for (const auto& event : timedEvents_) {
    if (event->isEventVisibleInList()) visible.push_back(event);
  }
  return visible;
}

// Takes the first map event in schedule order that is both listed and playable; a visible event
// that cannot be played yet is passed over.
std::shared_ptr<TimedEventMeta> EventsController::getFirstEventInListAvailableToPlay() const {
  if (!areMapEventsUnlocked()) return nullptr;
  for (const auto& event : timedEvents_) {
    if (event->eventType == TimedEventType::map && event->isEventVisibleInList() && event->isEventAvailableToPlay())
      return event;
  }
  return nullptr;
}

std::shared_ptr<TimedEventMeta> EventsController::nextEventToStart(DateTime now) const {
  std::shared_ptr<TimedEventMeta> next;
  for (const auto& event : timedEvents_) {
    // An event starting exactly at now counts as started and is skipped.
    if (!event->isListedKind() || event->playerCompletedEvent || event->startDateUTC <= now) continue;
    // The strict comparison keeps the earlier entry of the list when two events start at the same
    // moment.
    if (next == nullptr || event->startDateUTC < next->startDateUTC) next = event;
  }
  return next;
}

// Counts by hasPlayedEvent alone, with no test of the event's type here.
int EventsController::playedMapEventsCount() const {
  return static_cast<int>(
      std::count_if(timedEvents_.begin(), timedEvents_.end(), [](const auto& event) { return event->hasPlayedEvent(); }));
}

bool EventsController::canSpecialEventCalloutBeShown() const {
  // Nothing is announced until the trusted clock is ready.
  if (!areMapEventsUnlocked() || !TrustedTimeSource::current().IsReady()) return false;
  const std::string id = config().stringForKey("event id to callout", "");
  KDebug::LogRed("[Events] id to callout: [" + id + "]");
  if (id.empty()) return false;
  const std::shared_ptr<TimedEventMeta> event = timedEventMetaWithId(id);
  KDebug::LogRed("[Events] eventToCallout: [" + (event ? event->eventId : std::string("null")) + "]");
  // Calendars, the other kind a callout may name, come with their own screens.
  return event && event->canShowEventCallout();
}

bool EventsController::canShowEventModeUnlockingSoonCallout() const {
  if (!config().boolForKey("enable map events", false)) return false;
  LevelController* catalogue = LevelController::instance();
  const int completed = catalogue ? catalogue->highestLevelCompleted(std::string_view("main")) : 0;
  // The match is exact: with the setting at 10 the callout can show while the highest completed
  // level is 10, and no longer once it is 11.
  return completed == config().intForKey("show events coming soon after level", 0) &&
         GameStateController::itemIsLocked(GameStateLocks::eventsModeUnlockSoon);
}

bool EventsController::canShowEventModeNowActiveCallout() const {
  return areMapEventsUnlocked() && GameStateController::itemIsLocked(GameStateLocks::eventsModeNowActive);
}

// The test that several level and score methods start with. For an event that is not current they
// return a fixed answer, such as false, 0, 1 or -1, instead of its real progress.
bool EventsController::isCurrentEvent(std::string_view eventId) const {
  return currentEvent && AsciiCase::equal(currentEvent->eventId, eventId);
}

bool EventsController::levelIsUnlocked(int levelNumber, std::string_view eventId) const {
  if (!isCurrentEvent(eventId)) return false;
  const TimedEventMeta& event = *currentEvent;
  // With no opening narrative the first level is open at once. Otherwise it goes through the
  // checks below, where the chat and chest of level 0 must have been seen.
  if (levelNumber == 1 && event.startNarrativeName.empty()) return true;
  // With 4 as the highest completed level, level 5 passes this test and level 6 does not.
  if (levelNumber > event.highestLevelCompleted + 1) return false;
  const std::optional<std::string> map(event.eventId);
  MapNarrative& narrative = MapNarrative::current();
  // The chat and the chest that follow the previous level must have been seen before the next one
  // opens. A level without them holds nothing back.
  if (const auto chat = narrative.narrativeChatForLevel(levelNumber - 1, map); chat && !chat->seen) return false;
  if (const auto chest = narrative.mapChestForLevel(levelNumber - 1, map); chest && !chest->seen) return false;
  return true;
}

// Capped at the last level: with 30 levels all completed, 31 becomes 30. Unlike levelIsUnlocked it
// ignores unseen chats and chests, so the level it names may still be closed.
int EventsController::highestLevelUnlocked(std::string_view eventId) const {
  if (!isCurrentEvent(eventId)) return 1;
  return std::min(currentEvent->highestLevelCompleted + 1, currentEvent->maxLevel);
}

int EventsController::highestLevelCompleted(std::string_view eventId) const {
  return isCurrentEvent(eventId) ? currentEvent->highestLevelCompleted : 0;
}

// Works for events that are not current. The schedule is asked first and the definition's end
// level is used for an event that is defined but not scheduled.
int EventsController::highestAvailableLevel(std::string_view eventId) const {
  if (const auto event = timedEventMetaWithId(eventId)) return event->maxLevel;
  if (const auto definition = eventDefinitionWithId(eventId)) return definition->endLevel;
  KDebug::LogError(std::string(kLog) + "highestAvailableLevel() was called with an invalid eventId of '" +
                   std::string(eventId) + "'");
  return 0;
}

// Answers for any scheduled event, not just the current one.
bool EventsController::starForLevel(int levelNumber, std::string_view mapId, int starNumber) const {
  if (const auto event = timedEventMetaWithId(mapId)) return event->starForLevel(levelNumber, starNumber);
  KDebug::LogError(std::string(kLog) + "starForLevel() was called with an invalid mapId of '" + std::string(mapId) +
                   "'");
  return false;
}

// Records the stars of a win and returns how many this score earned, from 1 to 3, or 0 when there
// was no event to record them in. The score itself is stored separately, by updateScoreForLevel.
int EventsController::levelWasCompletedWithScore(const LevelMeta* levelCompleted, int score) {
  if (levelCompleted == nullptr) return 0;
  TimedEventMeta* event = currentEvent.get();
  // A daily challenge level keeps its stars in today's challenge, under its own number.
  if (DailyEvents::isDailyChallengeLevel(levelCompleted)) {
    // If today's challenge cannot be found, the stars go to the current event, if there is one.
    if (const auto daily = dailies_->getDailyChallengeTimedEventMeta()) event = daily.get();
  }
  if (event == nullptr) {
    KDebug::LogError(std::string(kLog) +
                     "levelWasCompletedWithScore() was called with a LevelMeta that has an invalid mapId of '" +
                     levelCompleted->mapId + "'");
    return 0;
  }
  const int level = levelCompleted->levelNumber;
  // The first star is for finishing the level, whatever the score.
  event->setStarForLevel(level, 1, true);
  int result = 1;
  // If the second star needs 1000 and the third 2000, a score of 1500 returns 2 and 2500 returns
  // 3. Stars are only ever switched on here, so a weaker replay does not take earlier ones away.
  for (int star = 2; star <= 3; ++star) {
    if (score < levelCompleted->scoreNeededForStar(star)) continue;
    event->setStarForLevel(level, star, true);
    result = star;
  }
  saveState();
  return result;
}

// Returns -1 when the level does not belong to the current event. Reading and updating both go
// through scoreSlot, so the daily challenge uses slot 1 in each.
int EventsController::scoreForLevel(const LevelMeta* theLevel) const {
  if (theLevel == nullptr || !isCurrentEvent(theLevel->mapId)) return -1;
  return currentEvent->scoreForLevel(scoreSlot(*theLevel));
}

void EventsController::updateScoreForLevel(const LevelMeta* theLevel, int score) {
  if (theLevel == nullptr || !isCurrentEvent(theLevel->mapId)) return;
  currentEvent->updateScoreForLevel(scoreSlot(*theLevel), score);
}

int EventsController::timesEventLevelHasBeenCompleted(int levelNumber, std::string_view revision,
                                                      std::string_view eventId) const {
  if (!isCurrentEvent(eventId)) return -1;
  if (levelNumber < 1) return 0;
  // The count is kept per level and revision: level 12 with revision "b" is looked up as "12b",
  // apart from plain "12".
  return currentEvent->timesLevelWasCompleted(std::to_string(levelNumber) + std::string(revision));
}

const EventImages::Image* EventsController::getImageByName(std::string_view imageName, const EventImages& imageLibary) {
  return imageLibary.find(imageName);
}

const EventImages::Image* EventsController::eventPreviewImageForEvent(const TimedEventMeta* theEvent) const {
  if (theEvent == nullptr) return nullptr;
  return getImageByName(theEvent->eventPreviewImageName, eventPreviewImages);
}

// For a suffix "summer" and a type "popup" this tries "calloutEvent_summer_popup" and then
// "calloutEvent_standard_popup". The result is null if the standard picture is missing as well, so
// callers must check it.
const EventImages::Image* EventsController::getCalloutImage(const TimedEventMeta& theEvent,
                                                            std::string_view imageType) const {
  const std::string own = "calloutEvent_" + theEvent.svgIDSuffix + "_" + std::string(imageType);
  if (const EventImages::Image* image = getImageByName(own, eventCalloutImages)) return image;
  KDebug::LogWarning(std::string(kLog) + "Could not find image " + own + ", falling back to standard");
  return getImageByName("calloutEvent_standard_" + std::string(imageType), eventCalloutImages);
}

void EventsController::forceEventActive(std::string_view eventID) {
  if (!developmentBuild) return;
  EventsController* events = instance();
  const std::shared_ptr<TimedEventMeta> event = events ? events->timedEventMetaWithId(eventID) : nullptr;
  KDebug::LogRed(std::string(kLog) + "forcing event active: " + std::string(eventID));
  if (!event) return;
  const DateTime now = TimeController::timeNow();
  // Starting five minutes in the past makes the event count as begun at once, and the window then
  // stays open for 24 hours. Only the record in memory changes.
  event->startDateUTC = now - std::chrono::minutes(5);
  event->endDateUTC = now + std::chrono::hours(24);
}

// Activates each event before clearing it, without making it current; currentEvent stays as it
// was.
void EventsController::clearEventState() {
  for (const auto& event : timedEvents_) {
    event->activate();
    event->clearEventState();
  }
}

void EventsController::debugForceSpecialEventsCalloutSeen() {
  for (const auto& event : timedEvents_) event->availableNowCalloutSeen();
}

// Reports configuration mistakes to the log and changes nothing, so a faulty event stays in the
// list. A missing map name skips the level checks, which build their ids from it.
void EventsController::checkThreeStageDefinitions() const {
  LevelController* catalogue = LevelController::instance();
  for (const auto& definition : eventDefinitions_) {
    if (definition->eventType != TimedEventType::threeStage) continue;
    if (definition->threeStageMapName.empty()) {
      KDebug::LogError(std::string(kLog) + "invalid three stage event map name for id [" + definition->configID + "]");
      continue;
    }
    // The three stages are levels 1 to 3 of the event's own map. Without a level catalogue this
    // check is passed over silently.
    for (int number = 1; number <= 3; ++number) {
      const std::string levelId = LevelMeta::compoundLevelID(number, "", definition->threeStageMapName);
      if (catalogue && !catalogue->levelWithNameExists(levelId))
        KDebug::LogError(std::string(kLog) + "three stage event [" + definition->configID + "] trying to use level: [" +
                         levelId + "] that does not exist");
    }
  }
}

// Counts scheduled events only, so a completed event that has left the configuration no longer
// adds to the number.
int EventsController::completedThreeStageEventCount() const {
  return static_cast<int>(std::count_if(timedEvents_.begin(), timedEvents_.end(), [](const auto& event) {
    return event->eventType == TimedEventType::threeStage && event->playerCompletedEvent;
  }));
}

bool EventsController::isInsideSpecialEvent(const LevelMeta& theLevel) {
  return DailyEvents::isDailyChallengeLevel(&theLevel) || DailyEvents::isDailySeededLevel(&theLevel) ||
         isThreeStageLevel(theLevel);
}

}  // namespace carom
