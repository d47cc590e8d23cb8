/*
 * Answers the level catalogue's questions by asking whichever controllers exist at that moment.
 * Each controller is looked up again on every call and no pointer is kept, so controllers may come
 * and go between calls. A missing controller leads to a fixed fallback: an empty optional, false,
 * 0 or -1, or no action for the calls that return nothing.
 */
#include "app/DirectorLevelNeighbours.h"

#include "devtools/cheats/EditToolLoader.h"
#include "meta/events/EventsController.h"
#include "meta/events/TimedEventMeta.h"
#include "meta/heroes/HeroesJourneyController.h"
#include "meta/map/MapController.h"
#include "meta/narrative/NarrativeChatHolder.h"
#include "meta/narrative/NarrativeChestHolder.h"
#include "meta/narrative/NarrativeController.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/docblock/DocBlockMeta.h"

namespace carom {

std::optional<std::string> DirectorLevelNeighbours::shownMapId() const {
  const MapController* map = MapController::instance();
  // A missing map controller and a map without an ID both end as nullopt, which the caller cannot
  // tell apart.
  return map ? map->mapID() : std::nullopt;
}

std::optional<int> DirectorLevelNeighbours::directorStarCount() const {
  const PlaytimeOverseer* director = PlaytimeOverseer::instance();
  // Nullopt keeps a missing director apart from a director whose star count is 0.
  if (director == nullptr) return std::nullopt;
  return director->starCount();
}

bool DirectorLevelNeighbours::docBlockIsEnabled(const LevelMeta& level) const {
  return DocBlockMeta::forLevel(level).IsEnabled();
}

bool DirectorLevelNeighbours::hasEditTool() const { return EditToolLoader::isInstalled(); }

void DirectorLevelNeighbours::loadEditTool() { EditToolLoader::load(); }

// Events: with no events controller every event question gets the neutral answer.
std::optional<std::string> DirectorLevelNeighbours::eventIdForLevelConfig(std::string_view mapID) const {
  const EventsController* events = EventsController::ifPresent();
  const auto event = events ? events->timedEventMetaWithId(mapID) : nullptr;
  // Covers two cases at once: no events controller, and a controller that finds no event under
  // this ID.
  if (!event) return std::nullopt;
  return event->eventIdForLevelConfig;
}

std::optional<LevelNeighbours::EventProgress> DirectorLevelNeighbours::currentEventProgress(
    std::string_view mapID) const {
  const EventsController* events = EventsController::ifPresent();
  // The test for the current event must pass before currentEvent is dereferenced below. Progress
  // is given for that event alone; any other map ID gets nullopt.
  if (events == nullptr || !events->isCurrentEvent(mapID)) return std::nullopt;
  // The order is completed level, then last level: an event with level 4 done out of 10 gives {4,
  // 10}.
  return EventProgress{events->currentEvent->highestLevelCompleted, events->currentEvent->maxLevel};
}

int DirectorLevelNeighbours::eventHighestAvailableLevel(std::string_view eventId) const {
  const EventsController* events = EventsController::ifPresent();
  return events ? events->highestAvailableLevel(eventId) : 0;
}

bool DirectorLevelNeighbours::eventLevelIsUnlocked(int levelNumber, std::string_view eventId) const {
  const EventsController* events = EventsController::ifPresent();
  // Without a controller the && stops early and the level counts as locked.
  return events && events->levelIsUnlocked(levelNumber, eventId);
}

bool DirectorLevelNeighbours::eventStarForLevel(int levelNumber, std::string_view mapId, int starNumber) const {
  const EventsController* events = EventsController::ifPresent();
  return events && events->starForLevel(levelNumber, mapId, starNumber);
}

int DirectorLevelNeighbours::eventScoreForLevel(const LevelMeta& level) const {
  const EventsController* events = EventsController::ifPresent();
  // The fallback is -1 and not 0, so a missing controller does not look like a score of zero.
  return events ? events->scoreForLevel(&level) : -1;
}

void DirectorLevelNeighbours::updateEventScoreForLevel(const LevelMeta& level, int score) {
  // Without a controller the score is dropped silently; the caller gets no sign of it.
  if (EventsController* events = EventsController::ifPresent()) events->updateScoreForLevel(&level, score);
}

int DirectorLevelNeighbours::eventLevelWasCompletedWithScore(const LevelMeta& level, int score) {
  EventsController* events = EventsController::ifPresent();
  // A 0 here can mean that there was no controller, in which case the completion was not passed
  // on.
  return events ? events->levelWasCompletedWithScore(&level, score) : 0;
}

int DirectorLevelNeighbours::timesEventLevelHasBeenCompleted(int levelNumber, std::string_view revision,
                                                             std::string_view eventId) const {
  const EventsController* events = EventsController::ifPresent();
  return events ? events->timesEventLevelHasBeenCompleted(levelNumber, revision, eventId) : 0;
}

std::optional<bool> DirectorLevelNeighbours::narrativeChatSeenAfterLevel(int levelNumber) const {
  NarrativeController* narrative = NarrativeController::instance();
  const NarrativeChatHolder* chat = narrative ? narrative->narrativeChatForLevel(levelNumber, std::nullopt) : nullptr;
  // Three answers are possible: nullopt when there is no controller or no chat for this level,
  // false when a chat exists but is unseen, and true once it has been seen.
  if (chat == nullptr) return std::nullopt;
  return chat->hasNarrativeBeenSeen();
}

std::optional<bool> DirectorLevelNeighbours::mapChestSeenAfterLevel(int levelNumber) const {
  NarrativeController* narrative = NarrativeController::instance();
  const NarrativeChestHolder* chest = narrative ? narrative->mapChestForLevel(levelNumber, std::nullopt) : nullptr;
  // Follows the chat's rule above: no chest is nullopt, which differs from an unseen chest's
  // false.
  if (chest == nullptr) return std::nullopt;
  return chest->narrativeHasBeenSeen();
}

void DirectorLevelNeighbours::bootHeroesJourney() {
  if (HeroesJourneyController* journey = HeroesJourneyController::instance()) journey->boostrap();
}

}  // namespace carom
