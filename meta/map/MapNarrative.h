#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/slots/ServiceSlot.h"

namespace carom {

// What the map asks of the narrative controller: the chat and the map chest placed after a level,
// and the opening of a chest. The neutral form has neither and opens nothing.
class MapNarrative : public ServiceSlot<MapNarrative> {
 public:
  struct Holder {
    // The level the chat or chest follows.
    int levelNumber = 0;
    bool seen = false;
    // The holder's name, which names the chat in the configuration.
    std::string name{};
  };

  virtual ~MapNarrative() = default;
  // mapID none is the main map.
  virtual std::optional<Holder> narrativeChatForLevel(int levelNumber, const std::optional<std::string>& mapID);
  virtual std::optional<Holder> mapChestForLevel(int levelNumber, const std::optional<std::string>& mapID);
  // Opens the chest after the level on the current map in the chest reveal; false, with `complete`
  // not run, when there is none to open.
  virtual bool tryAwardChestForLevel(int levelNumber, std::function<void()> complete);
  // Shows the chat after the level on the current map in the chat screen; `complete` runs when the
  // screen closes, never when there is no chat.
  virtual void showNarrativeChat(int levelNumber, std::function<void()> complete);
};

}  // namespace carom
