/*
 * Keeps one scheduled event together with the player's progress in it. The schedule line gives
 * dates, visibility and rewards; attaching a definition then fills in the kind, the levels and the
 * world, and a three-stage event loads its saved progress at that point, while other kinds load on
 * activate. Progress is stored as one flat sequence of values, so loading and saving must handle
 * the same values in the same order. Setters change the fields in memory and then save, and a save
 * does nothing until the progress has been loaded. The date questions are answered from the
 * trusted clock, not from the device's time.
 */
#include "meta/events/TimedEventMeta.h"

#include <algorithm>
#include <numeric>

#include "engine/commands/Command.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/text/AsciiCase.h"
#include "foundation/clock/TimeController.h"
#include "foundation/clock/TrustedTimeSource.h"
#include "foundation/state/GameStateList.h"
#include "levels/catalogue/WorldMeta.h"
#include "meta/events/EventMeta.h"
#include "meta/events/EventTexts.h"
#include "meta/narrative/MapChestMeta.h"
#include "meta/narrative/NarrativeController.h"

namespace carom {
namespace {

constexpr std::size_t kListRoom = 8;

DateTime utcNow() { return TrustedTimeSource::current().UtcTime(); }

// A column that the line does not have reads as empty text, so a short line still gives a record.
std::string text(const Command& line, int column) { return std::string(line[column].value_or("")); }

// Matches only these exact lower-case spellings, and the whole value.
bool isNoneOrNa(const std::string& value) { return value.empty() || value == "none" || value == "na"; }

}  // namespace

TimedEventMeta::TimedEventMeta() {
  eventLevelScores.reserve(kListRoom);
  eventLevelStars.reserve(kListRoom);
  stageRewards.reserve(kListRoom);
}

// Delegates first, so the lists have their room before the columns are read. The event is not
// complete yet: kind, levels and world come with attachEventDefinition.
TimedEventMeta::TimedEventMeta(const Command& line) : TimedEventMeta() {
  eventId = text(line, 1);
  eventIdForLevelConfig = text(line, 2);
  startDateUTC = TimeController::parseDate(text(line, 3));
  endDateUTC = TimeController::parseDate(text(line, 4));
  visibleInDevBuild = line.boolForArg(5);
  visibleInReleaseBuild = line.boolForArg(6);
  locKey = text(line, 7);
  const std::string rewards = text(line, 8);
  // Rewards of "na" become empty, which later lets the definition's rewards take their place. The
  // second copy keeps the scheduled value, because otherRewards is changed on attaching.
  otherRewards = definedOtherRewards = AsciiCase::equal(rewards, "na") ? std::string() : rewards;
  svgIDSuffix = text(line, 9);
}

TimedEventMeta::~TimedEventMeta() = default;

// Expects eventId, the dates and the scheduled rewards to be set, because the world's name, the
// chest and the saved state are derived from them. The order inside matters too: the rewards must
// be final before the map chest is defined, and the kind must be known before the state is loaded.
void TimedEventMeta::attachEventDefinition(const EventMeta& eventDefinition, bool doResetRewardsToDefinedRewards) {
  eventDefinitionReferenceId = eventDefinition.configID;
  eventType = eventDefinition.eventType;
  mapTemplateName = eventDefinition.mapTemplateName;
  startNarrativeName = eventDefinition.startNarrativeName;
  maxLevel = eventDefinition.endLevel;
  startLevel = eventDefinition.startLevel;
  eventPreviewImageName = eventDefinition.eventPreviewImageName;
  // Going back to the scheduled rewards drops a sticker appended by an earlier attach. For
  // example, a schedule of "coins:5" and a sticker "fox" give "coins:5 sticker:fox", and attaching
  // again with true gives the same text, not two stickers.
  if (doResetRewardsToDefinedRewards) otherRewards = definedOtherRewards;
  if (otherRewards.empty() || AsciiCase::equal(otherRewards, "none")) otherRewards = eventDefinition.otherRewards;
  // A definition without a sticker column has no sticker to give.
  if (!eventDefinition.stickerReward.empty() && !AsciiCase::equal(eventDefinition.stickerReward, "none"))
    otherRewards += " sticker:" + eventDefinition.stickerReward;
  tileset = eventDefinition.tileset;
  theme = eventDefinition.theme;
  musicSoundEvent = eventDefinition.musicSoundEvent;
  ambientSoundEvent = eventDefinition.ambientSoundEvent;
  // These kinds count as paid from the start. A three-stage event starts unpaid here and gets its
  // saved answer from loadState at the end of this method.
  entryFeePaid = eventType == TimedEventType::map || eventType == TimedEventType::dailyChallenge ||
                 eventType == TimedEventType::dailySeeded;
  isThreeStageEventDirty = false;
  if (eventType == TimedEventType::threeStage) threeStageMapName = eventDefinition.threeStageMapName;
  // Done before the world is built, so that it receives empty sound names and not the word "none".
  for (std::string* field : {&startNarrativeName, &otherRewards, &musicSoundEvent, &ambientSoundEvent}) {
    if (isNoneOrNa(*field)) field->clear();
  }
  world = std::make_shared<WorldMeta>("world-" + eventId, 1, maxLevel, std::string(), tileset, theme,
                                      musicSoundEvent, ambientSoundEvent);
  // An event with a start or an end still at kMinDateTime is hidden in both builds, whatever its
  // line said.
  if (startDateUTC == kMinDateTime || endDateUTC == kMinDateTime) visibleInDevBuild = visibleInReleaseBuild = false;
  // A map event ends with a chest of its other rewards after its last level, on its own map.
  if (eventType == TimedEventType::map) {
    // Without a narrative controller no chest is defined, so that controller has to exist before
    // map events are attached.
    if (NarrativeController* narrative = NarrativeController::instance())
      narrative->defineMapChest(MapChestMeta(eventChestId(), maxLevel, eventId, 0, otherRewards));
  }
  // Loading comes last, because the saved values replace the defaults set above and a dirty run is
  // cleared only when eventType is already threeStage.
  if (eventType == TimedEventType::threeStage) loadState();
}

void TimedEventMeta::attachTestEventDefinition(const EventMeta& eventDefinition) {
  eventId = eventIdForLevelConfig = eventDefinitionReferenceId = eventDefinition.configID;
  // Both dates must differ from kMinDateTime, or attaching would take away the development
  // visibility set below. The window lies in the past, so by the clock this event is over.
  startDateUTC = TimeController::parseDate("1970-01-01 12:00:01 am");
  endDateUTC = TimeController::parseDate("1970-01-01 11:59:59 pm");
  visibleInDevBuild = true;
  visibleInReleaseBuild = false;
  locKey = "none";
  attachEventDefinition(eventDefinition, false);
}

// Starts a new state list under the event's key and reads it in the order saveState writes it. The
// arguments are the values for an entry that is not there, so a player without saved progress gets
// zeros, false and empty lists. A new value belongs at the end of both methods, or older saves
// would be read out of step.
void TimedEventMeta::loadState() {
  stateList = std::make_unique<GameStateList>(stateKey());
  GameStateList& state = *stateList;
  eventLevelScores.clear();
  eventCompleteCounts.clear();
  eventLevelStars.clear();
  highestLevelCompleted = state.nextInt(0);
  eventLevelScores = state.nextIntList();
  const int counts = state.nextInt(0);
  for (int i = 0; i < counts; ++i) {
    const std::string key = state.nextString("");
    const int count = state.nextInt(0);
    // The count is read even when the key is empty and the pair is dropped; skipping the read
    // would shift the values after it.
    if (!key.empty()) eventCompleteCounts.emplace_back(key, count);
  }
  eventLevelStars = state.nextIntList();
  entryFeePaid = state.nextBool(false);
  playerCompletedEvent = state.nextBool(false);
  stageRewards = state.nextStringList();
  isThreeStageEventDirty = state.nextBool(false);
  // Read before a reset saves the list again over what is still to be read.
  hasSeenAvailableNowCallout = state.nextBool(false);
  if (isThreeStageEventDirty) {
    KDebug::LogBlue("[TimedEventMeta] Clearing three stage event " + eventId +
                    " progress because it was dirty and not finished when the app closed!");
    // Set early, because resetThreeStageProgress saves and saveState returns at once while this is
    // false. The cleared progress would then not be stored, and the run would still be dirty at
    // the next start.
    isLoaded = true;
    resetThreeStageProgress();
  }
  isLoaded = true;
}

void TimedEventMeta::saveState() {
  // Before loading, the fields hold defaults, and saving them would overwrite the stored progress.
  if (!isLoaded || !stateList) return;
  GameStateList& state = *stateList;
  // The list is emptied and written anew each time; pushing onto the old values would leave those
  // in front for the next load.
  state.reset();
  state.pushState(static_cast<std::int32_t>(highestLevelCompleted));
  state.pushListState(eventLevelScores);
  // The number of pairs goes first, because loadState needs it to know where they end.
  state.pushState(static_cast<std::int32_t>(eventCompleteCounts.size()));
  for (const auto& [key, count] : eventCompleteCounts) {
    state.pushState(key);
    state.pushState(count);
  }
  state.pushListState(eventLevelStars);
  state.pushState(entryFeePaid);
  state.pushState(playerCompletedEvent);
  state.pushListState(stageRewards);
  state.pushState(isThreeStageEventDirty);
  state.pushState(hasSeenAvailableNowCallout);
  state.save(false);
}

void TimedEventMeta::activate() {
  if (!isLoaded) loadState();
}

// Removes the stored progress and loads again from the now empty key, which brings the fields back
// to their defaults and leaves the event loaded. It does nothing for an event whose state was not
// loaded before, even if something is stored for it.
void TimedEventMeta::clearEventState() {
  if (!stateList) return;
  stateList->removeFromState();
  stateList->reset();
  isLoaded = false;
  loadState();
}

bool TimedEventMeta::isEventVisibleInList() const {
  if (!isListedKind() || playerCompletedEvent) return false;
  TrustedTimeSource& clock = TrustedTimeSource::current();
  // Until the trusted clock is ready nothing is listed, since the dates could not be judged.
  if (!clock.IsReady()) return false;
  const DateTime now = clock.UtcTime();
  if (endDateUTC < now) return false;
  const int daysComingSoon = EnvironmentController::instance().intForKey("map event days coming soon", 0);
  // The setting opens the list early: with 3, an event starting on the 10th at noon is listed from
  // the 7th at noon. Without the setting it is 0 and the event appears at its start.
  return startDateUTC <= now + std::chrono::days(daysComingSoon);
}

bool TimedEventMeta::isEventAvailableToPlay() const { return isEventAvailableToPlayOnDate(utcNow()); }

// Both ends count: at the exact end moment the event can still be played, and isEventOver turns
// true only after it.
bool TimedEventMeta::isEventAvailableToPlayOnDate(DateTime theDate) const {
  return !playerCompletedEvent && startDateUTC <= theDate && theDate <= endDateUTC;
}

bool TimedEventMeta::isEventOver(DateTime theDate) const { return playerCompletedEvent || theDate > endDateUTC; }

bool TimedEventMeta::canShowEventCallout() {
  // Loading comes first, because the completed and seen flags used below are part of the saved
  // state.
  activate();
  const bool visible = isEventVisibleInList();
  const bool available = isEventAvailableToPlay();
  KDebug::LogOrange("[Events] id " + eventId + " has seen callout " + (hasSeenAvailableNowCallout ? "True" : "False") +
                    " is visible: [" + (visible ? "True" : "False") + "] is available: [" +
                    (available ? "True" : "False") + "]");
  return visible && available && !hasSeenAvailableNowCallout;
}

// The flag is stored only if the state is loaded, which canShowEventCallout takes care of when it
// is asked first.
void TimedEventMeta::availableNowCalloutSeen() {
  hasSeenAvailableNowCallout = true;
  saveState();
}

TimeSpan TimedEventMeta::timeTillStart() const { return startDateUTC - utcNow(); }
TimeSpan TimedEventMeta::timeTillEnd() const { return endDateUTC - utcNow(); }
std::string TimedEventMeta::timeTillStartString() const { return TimeController::getTimeUntilString(startDateUTC); }
std::string TimedEventMeta::timeTillEndString() const { return TimeController::getTimeUntilString(endDateUTC); }

std::string TimedEventMeta::localizedHeader() const { return EventTexts::text(locKey); }

std::string TimedEventMeta::localizedInfo() const {
  const std::string key = locKey + "_info";
  if (auto info = EventTexts::textIfPresent(key)) return *info;
  KDebug::LogError("[TimedEventMeta] attempted to retrieve localized info for event with non-existent key = [" + key +
                   "]");
  return {};
}

// For the id "spring" with 20 levels this is "chest_event_spring_20". It depends on maxLevel, so
// it is final only after a definition is attached.
std::string TimedEventMeta::eventChestId() const { return "chest_event_" + eventId + "_" + std::to_string(maxLevel); }

bool TimedEventMeta::hasPlayedEvent() {
  activate();
  return eventType == TimedEventType::map && highestLevelCompleted > 0;
}

// Levels count from 1 and the list from 0. The answer -1 stands for no score: state not loaded,
// level out of range, or a slot that updateScoreForLevel only filled up on the way to a higher
// level.
int TimedEventMeta::scoreForLevel(int levelNumber) const {
  if (!isLoaded || levelNumber < 1 || levelNumber > static_cast<int>(eventLevelScores.size())) return -1;
  return eventLevelScores[static_cast<std::size_t>(levelNumber - 1)];
}

void TimedEventMeta::updateScoreForLevel(int levelNumber, int score) {
  isThreeStageEventDirty = false;
  if (levelNumber < 1 || !isLoaded) return;
  while (static_cast<int>(eventLevelScores.size()) <= levelNumber) eventLevelScores.push_back(-1);
  // The latest score replaces the old one even when it is lower, unlike the stars, which keep
  // their best.
  eventLevelScores[static_cast<std::size_t>(levelNumber - 1)] = score;
  saveState();
}

int TimedEventMeta::timesLevelWasCompleted(const std::string& levelId) const {
  if (!isLoaded) return 0;
  for (const auto& [key, count] : eventCompleteCounts) {
    if (key == levelId) return count;
  }
  return 0;
}

int TimedEventMeta::getStarsCollectedInEvent() {
  if (eventType != TimedEventType::map) return -1;
  activate();
  return std::accumulate(eventLevelStars.begin(), eventLevelStars.end(), 0);
}

int TimedEventMeta::getStarTotalForEvent() const {
  if (eventType != TimedEventType::map) return -1;
  // Both end levels count: levels 11 to 20 at 3 stars each give 3 * 10 = 30.
  return EnvironmentController::instance().intForKey("max stars per level", 0) * (maxLevel - startLevel + 1);
}

// The list holds one number for each level, the highest star reached, so a stored 3 answers true
// for stars 1, 2 and 3. A level without an entry has none.
bool TimedEventMeta::starForLevel(int levelNumber, int starNumber) const {
  if (levelNumber < 1 || levelNumber > static_cast<int>(eventLevelStars.size())) return false;
  return eventLevelStars[static_cast<std::size_t>(levelNumber - 1)] >= starNumber;
}

// Records a finished level. A lower result leaves the stars as they are: with 3 stored, a 2
// changes nothing. Levels passed over get 0 stars, and highestLevelCompleted does not go down.
void TimedEventMeta::setStarForLevel(int levelNumber, int starNumber, bool /*didAchieve*/) {
  if (levelNumber < 1 || !isLoaded) return;
  isThreeStageEventDirty = false;
  while (static_cast<int>(eventLevelStars.size()) <= levelNumber) eventLevelStars.push_back(0);
  highestLevelCompleted = std::max(highestLevelCompleted, levelNumber);
  std::int32_t& stored = eventLevelStars[static_cast<std::size_t>(levelNumber - 1)];
  if (stored < starNumber) stored = starNumber;
  // Sent after the fields are updated but before they are saved, so a listener must read this
  // object and not the stored state.
  NotificationServer::instance().postNotification(kLevelCompleted);
  saveState();
}

// The stages are levels 1 to 3, and the search runs from the top: stars on 1 and 2 answer 2. One
// star is enough for a stage.
int TimedEventMeta::threeStageProgress() const {
  if (eventType != TimedEventType::threeStage) return 0;
  for (int stage = 3; stage >= 1; --stage) {
    if (starForLevel(stage, 1)) return stage;
  }
  return 0;
}

// Clears the run only. The entry fee, the completed flag and the seen callout keep their values.
void TimedEventMeta::resetThreeStageProgress() {
  if (eventType != TimedEventType::threeStage) return;
  eventLevelStars.clear();
  eventLevelScores.clear();
  stageRewards.clear();
  highestLevelCompleted = 0;
  isThreeStageEventDirty = false;
  saveState();
}

// Saved at once so that the mark survives if the app closes during a level: the next loadState
// then clears the run. Recording a score or stars takes the mark away again.
void TimedEventMeta::markEventDirty() {
  if (eventType != TimedEventType::threeStage) return;
  isThreeStageEventDirty = true;
  saveState();
}

void TimedEventMeta::playerDidPayEntryFee() {
  entryFeePaid = true;
  saveState();
}

void TimedEventMeta::playerDidCompleteEvent() {
  // Remembered before the flag is set, so the notification goes out only the first time, and after
  // the save.
  const bool wasCompleted = playerCompletedEvent;
  playerCompletedEvent = true;
  saveState();
  if (!wasCompleted && eventType == TimedEventType::threeStage)
    NotificationServer::instance().postNotification(kThreeStageComplete);
}

void TimedEventMeta::addStageReward(const std::string& reward) {
  stageRewards.push_back(reward);
  saveState();
}

int TimedEventMeta::CompareTo(const TimedEventMeta& other) const {
  // Taken once, so that both events are measured against the same moment.
  const DateTime now = utcNow();
  const auto s = [now](const TimedEventMeta& event) { return event.startDateUTC - now; };
  const auto e = [now](const TimedEventMeta& event) { return event.endDateUTC - now; };
  const TimeSpan zero{0};
  const TimeSpan mine = s(*this), theirs = s(other);
  // A negative time to start means the event is running or past, and it goes before one still to
  // come.
  if (mine < zero && theirs > zero) return -1;
  if (mine > zero && theirs < zero) return 1;
  if (mine > zero && theirs > zero) return mine < theirs ? -1 : (mine > theirs ? 1 : 0);
  // Reached when neither event is still to come, or when one starts at this very moment. Of two
  // started events, one ending in 2 hours goes before one ending in 5, and the ids decide when the
  // ends are equal.
  if (e(*this) != e(other)) return e(*this) < e(other) ? -1 : 1;
  const int byId = eventId.compare(other.eventId);
  return byId < 0 ? -1 : (byId > 0 ? 1 : 0);
}

}  // namespace carom
