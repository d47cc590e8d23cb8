#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/state/GameStateList.h"
#include "platform/render/Sprite.h"
#include "playfield/powerups/PowerupDefinition.h"
#include "playfield/powerups/BoostType.h"

namespace carom {

class Command;

// One boost from a "defineBoost" line (the columns of "definePowerup"), with its stock and its own
// state list "bst_" + id, loaded as the boost is made. Owned by the powerup controller.
struct BoostMeta : PowerupDefinition {
  explicit BoostMeta(const Command& line);

  // The type the lower-cased text names; `defaultType` for no text, an empty one or an unknown name.
  static BoostType fastParseBoostType(std::optional<std::string_view> text, BoostType defaultType);

  std::string boostID;
  BoostType boostType = BoostType::none;
  const Sprite* buttonSvg = nullptr;
  // Kept from old saves and written back; nothing reads it.
  bool deprecatedIsUnlockedFlag = false;
  GameStateList stateList;

  bool canDoCalloutForLevel(int level) const { return level >= levelUnlocked && !hasSeenTutorial; }
  // A negative stored stock reads as 0.
  void loadState();
  void saveState();
  void clearState();
};

}  // namespace carom
