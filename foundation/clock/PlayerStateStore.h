#pragma once

#include <string>
#include <string_view>

#include "engine/slots/ServiceSlot.h"
#include "foundation/clock/DateTime.h"

namespace carom {

// What the clock and the pause broadcaster need of the game-state store: typed player values,
// dates, and the save with or without the cloud upload. Unless a test installs its own, this is the
// game's GameStateController. Main thread only.
class PlayerStateStore : public ServiceSlot<PlayerStateStore> {
 public:
  virtual ~PlayerStateStore() = default;

  // The default when the key is missing or its text does not read as a date.
  virtual DateTime playerDateTimeForKey(std::string_view key, DateTime defaultValue) = 0;
  virtual void setPlayerDateTimeForKey(std::string_view key, DateTime date) = 0;
  virtual std::string playerStringForKey(std::string_view key, std::string_view defaultValue) = 0;
  virtual void setPlayerStringForKey(std::string_view key, std::string_view value) = 0;
  virtual int playerIntForKey(std::string_view key, int defaultValue) = 0;
  virtual void setPlayerIntForKey(std::string_view key, int value) = 0;
  virtual float playerFloatForKey(std::string_view key, float defaultValue) = 0;
  virtual void setPlayerFloatForKey(std::string_view key, float value) = 0;
  virtual void setPlayerBoolForKey(std::string_view key, bool value) = 0;
  // Writes the save file; with saveCloud, also hands the state to the cloud providers.
  virtual void saveState(bool saveCloud) = 0;

  // The game's store, in force while nothing is installed.
  static PlayerStateStore& fallback();
};

}  // namespace carom
