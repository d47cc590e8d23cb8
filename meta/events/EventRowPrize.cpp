/*
 * Picks a row's prize by going from the plainest answer to the most specific: the map chest stands
 * unless the first reward names a pattern that can be shown.
 */
#include "meta/events/EventRowPrize.h"

#include "economy/crafting/CraftingController.h"
#include "meta/events/TimedEventMeta.h"

namespace carom {

EventRowPrize EventRowPrize::forEvent(const TimedEventMeta& event, const CraftingController* crafting,
                                      bool lastChestSeen) {
  if (lastChestSeen) return {};
  EventRowPrize prize;
  prize.kind = Kind::mapChest;
  if (crafting == nullptr || !crafting->patternIsAvailableToUnlock()) return prize;
  // With a single reward find gives npos, and substr then keeps the whole text.
  const std::string first = event.otherRewards.substr(0, event.otherRewards.find(' '));
  if (crafting->isPattern(first)) {
    // A pattern already unlocked is shown as a random one, unlike the fully crafted reward below,
    // which then stays the map chest.
    if (CraftingController::isGenericPatternUnlock(first) || crafting->patternIsUnlocked(first)) {
      prize.kind = Kind::randomPattern;
    } else {
      prize.kind = Kind::pattern;
      prize.patternId = first;
    }
    return prize;
  }
  if (crafting->isPatternRewardToFullyCraft(first)) {
    // The id follows the first colon, so "x:dots" gives "dots". Without a colon npos + 1 wraps to
    // 0 and the whole text is the id.
    const std::string id = first.substr(first.find(':') + 1);
    if (!crafting->patternIsUnlocked(id)) {
      prize.kind = Kind::pattern;
      prize.patternId = id;
      prize.mark = Mark::plus;
    }
  }
  return prize;
}

}  // namespace carom
