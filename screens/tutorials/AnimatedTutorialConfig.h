#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "playfield/tutorials/AnimatedTutorialEvent.h"

namespace carom {

// One level a lesson set applies to: a level number with a map id or an event id.
struct TutorialTarget {
  std::string targetName;
  // 0 is unassigned and matches nothing.
  int levelNumber = 0;
  std::string mapId = "main";
  std::string eventId;

  // The level number is equal and a non-empty map id or event id equals the given one (ASCII case
  // ignored).
  bool isMatching(int theLevelNumber, std::string_view theMapId, std::string_view theEventId) const;
};

// The in-level lessons of some levels: where they apply and their steps, in order.
struct AnimatedTutorialConfig {
  std::string configName;
  std::vector<TutorialTarget> targetLevels;
  std::vector<AnimatedTutorialEvent> events;

  bool isMatching(int levelNumber, std::string_view mapId, std::string_view eventId) const;
  // A target on the map exactly "main" lies below the player's highest unlocked level there.
  bool hasBeenPassedOnMainMap(int highestLevel) const;

  // The shipped form: {"configurations": [{"configName", "targetLevels": [{"levelNumber", "mapId",
  // "eventId"}], "events": [{"targetBlock", "triggerType", "infoLocKey", "frameLocksToBlockXPosition",
  // "frameSizeRows", "frameSizeColumns"}]}]}. Block kinds by their level-data names, triggers by name.
  // A broken document is logged and answers none; an entry with an unknown block kind or trigger is
  // logged and left out.
  static std::optional<std::vector<AnimatedTutorialConfig>> listFromJson(std::string_view text);
};

}  // namespace carom
