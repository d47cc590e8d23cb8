#pragma once

#include <string>

namespace carom {

class CraftingController;
class TimedEventMeta;

// What a map event's row in the events list shows as its prize.
struct EventRowPrize {
  enum class Kind { none, pattern, randomPattern, mapChest };
  enum class Mark { blueprint, plus };

  Kind kind = Kind::none;
  // The pattern shown, for Kind::pattern.
  std::string patternId;
  Mark mark = Mark::blueprint;

  // None once the chest at the event's last level was seen; otherwise the ball pattern its first
  // other reward names while patterns can still be unlocked, else the map chest.
  static EventRowPrize forEvent(const TimedEventMeta& event, const CraftingController* crafting, bool lastChestSeen);
};

}  // namespace carom
