#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "levels/catalogue/LevelNeighbours.h"

namespace carom {

// The catalogue's neighbours as far as the game has them: the director's wallet for the star chest
// the events controller for the levels of event maps, and the narrative chats and map chests that
// hold back the level after them. Every other answer stays the neutral one until those controllers exist.
class DirectorLevelNeighbours : public LevelNeighbours {
 public:
  // The event's map while the map screen shows one; none (the main map) otherwise.
  std::optional<std::string> shownMapId() const override;
  std::optional<int> directorStarCount() const override;
  bool docBlockIsEnabled(const LevelMeta& level) const override;
  // The developer build's level editor (`EditToolLoader`).
  bool hasEditTool() const override;
  void loadEditTool() override;

  // Events.
  std::optional<std::string> eventIdForLevelConfig(std::string_view mapID) const override;
  std::optional<EventProgress> currentEventProgress(std::string_view mapID) const override;
  int eventHighestAvailableLevel(std::string_view eventId) const override;
  bool eventLevelIsUnlocked(int levelNumber, std::string_view eventId) const override;
  bool eventStarForLevel(int levelNumber, std::string_view mapId, int starNumber) const override;
  int eventScoreForLevel(const LevelMeta& level) const override;
  void updateEventScoreForLevel(const LevelMeta& level, int score) override;
  int eventLevelWasCompletedWithScore(const LevelMeta& level, int score) override;
  int timesEventLevelHasBeenCompleted(int levelNumber, std::string_view revision,
                                      std::string_view eventId) const override;
  std::optional<bool> narrativeChatSeenAfterLevel(int levelNumber) const override;
  std::optional<bool> mapChestSeenAfterLevel(int levelNumber) const override;
  void bootHeroesJourney() override;
};

}  // namespace carom
