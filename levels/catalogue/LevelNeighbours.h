#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/slots/ServiceSlot.h"

namespace carom {

class LevelMeta;

// What the catalogue asks of controllers outside the level subsystem: the map, the narrative, the
// events, the director and the heroes journey. The game installs an implementation that asks those
// controllers when they exist; every answer here is the neutral one of an absent controller.
class LevelNeighbours : public ServiceSlot<LevelNeighbours> {
 public:
  // The current event's progress on its own map.
  struct EventProgress {
    int highestLevelCompleted = 0;
    int maxLevel = 0;
  };

  virtual ~LevelNeighbours() = default;

  // The map the map screen shows; none without a map controller.
  virtual std::optional<std::string> shownMapId() const { return std::nullopt; }
  // The narrative chat / map chest that follows a main-map level: none when there is none, else
  // whether the player has seen it.
  virtual std::optional<bool> narrativeChatSeenAfterLevel(int) const { return std::nullopt; }
  virtual std::optional<bool> mapChestSeenAfterLevel(int) const { return std::nullopt; }
  // The stars in the director's wallet; none without a director.
  virtual std::optional<int> directorStarCount() const { return std::nullopt; }
  virtual void tryAwardHeroStar(int) {}
  // Boots the heroes journey, in the catalogue's first boot step.
  virtual void bootHeroesJourney() {}
  // Whether the level's doc block settings make the doc block visit.
  virtual bool docBlockIsEnabled(const LevelMeta&) const { return false; }
  // The level editor inside the running game, where the build has one.
  virtual bool hasEditTool() const { return false; }
  virtual void loadEditTool() {}

  // Events. The event of a map id borrows its levels from the event it names here; none when no
  // event has that id.
  virtual std::optional<std::string> eventIdForLevelConfig(std::string_view) const { return std::nullopt; }
  // The current event's progress when its id is mapID (letter case ignored), else none.
  virtual std::optional<EventProgress> currentEventProgress(std::string_view) const { return std::nullopt; }
  virtual int eventHighestAvailableLevel(std::string_view) const { return 0; }
  virtual bool eventLevelIsUnlocked(int, std::string_view) const { return false; }
  virtual bool eventStarForLevel(int, std::string_view, int) const { return false; }
  virtual int eventScoreForLevel(const LevelMeta&) const { return -1; }
  virtual void updateEventScoreForLevel(const LevelMeta&, int) {}
  virtual int eventLevelWasCompletedWithScore(const LevelMeta&, int) { return 0; }
  virtual int timesEventLevelHasBeenCompleted(int, std::string_view, std::string_view) const { return 0; }
};

}  // namespace carom
