/*
 * Checks which prize an event row advertises, given the event's reward text, the player's patterns
 * and whether the chest was already seen. EventRowPrize::forEvent is run over a table of rewards,
 * then once more after the last locked pattern is gone.
 */
#include <gtest/gtest.h>

#include <string>

#include "meta/events/EventRowPrize.h"
#include "meta/events/TimedEventMeta.h"
#include "tests/economy/crafting/CraftingFixture.h"

namespace carom::testing {
namespace {

using Kind = EventRowPrize::Kind;
using Mark = EventRowPrize::Mark;

TEST_F(CraftingTest, AnEventRowShowsThePatternItsFirstRewardNamesWhilePatternsRemainElseItsChest) {
  bootCrafting({"defineIngredient\tfeather\tingredient_feather\tcommon\tname_feather",
                "definePattern\tlocked\ta\tcommon\tname\tfeather:1\ta",
                "definePattern\tunlocked\tb\trare\tname\tfeather:1\tb"});
  crafting->patternWithID("unlocked")->unlock();
  // A reward naming the already unlocked pattern falls back to a random one, since "locked" is
  // still available. The "crafted:" form has no such fallback: "crafted:unlocked" gives the chest.
  const struct {
    const char* otherRewards;
    bool chestSeen;
    Kind kind;
    const char* pattern;
    Mark mark;
  } cases[] = {
      {"locked coins:50", false, Kind::pattern, "locked", Mark::blueprint},
      {"pattern_unlock", false, Kind::randomPattern, "", Mark::blueprint},
      {"unlocked", false, Kind::randomPattern, "", Mark::blueprint},
      {"crafted:locked", false, Kind::pattern, "locked", Mark::plus},
      {"crafted:unlocked", false, Kind::mapChest, "", Mark::blueprint},
      {"coins:50", false, Kind::mapChest, "", Mark::blueprint},
      {"locked", true, Kind::none, "", Mark::blueprint},
  };
  for (const auto& c : cases) {
    TimedEventMeta event;
    event.otherRewards = c.otherRewards;
    const EventRowPrize prize = EventRowPrize::forEvent(event, crafting, c.chestSeen);
    EXPECT_EQ(prize.kind, c.kind) << c.otherRewards;
    EXPECT_EQ(prize.patternId, c.pattern) << c.otherRewards;
    EXPECT_EQ(prize.mark, c.mark) << c.otherRewards;
  }

  // The reward text "locked" gave Kind::pattern in the table; only the player's patterns have
  // changed since.
  crafting->patternWithID("locked")->unlock();
  TimedEventMeta event;
  event.otherRewards = "locked";
  EXPECT_EQ(EventRowPrize::forEvent(event, crafting, false).kind, Kind::mapChest) << "no pattern left to unlock";
}

}  // namespace
}  // namespace carom::testing
