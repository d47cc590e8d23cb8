#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace carom {

// The one reward dispatcher: turns a reward string into a grant by the store that owns the kind
// (coins to the director's wallet, powerups and boosts to the powerup catalogue, ingredients and
// patterns to crafting, infinite hearts to the hearts, stickers to the event stickers), each of which
// saves itself and posts its own notifications. It expands the random tokens ("crafting_ingredient",
// "crafting_ingredient_uncommon", "crafting_ingredient_rare", "powerup_drop", "boost_drop" and
// "pattern_unlock") before granting. No state and no screen: the chest reveal and the award panels
// show rewards and grant each through here. Static operations, main thread only.
class AwardPanelController {
 public:
  static constexpr const char* kLastResortKey = "free gift item of last resort";

  // Grants one reward string silently. A count of 1 or more in the text replaces `amount`; `source`
  // names the giver for analytics and `coinCost` is the coins paid (0 for gifts). An id no owner
  // takes logs "[AwardPanelController] Failed to handle itemID: '...'" and grants nothing.
  static void awardItemNoFanfare(std::string_view itemID, int amount, std::string_view source, int coinCost);

  // One random token drawn into "id:count" (its count, 1 when missing or below 1); any other text
  // comes back unchanged.
  static std::string expandRandomDropItems(std::string_view itemWithCount);
  static std::vector<std::string> expandRandomDropItemsInList(const std::vector<std::string>& source);
  // The expansion granting uses: random tokens, then "pattern_unlock" or a bare id of a pattern the
  // player already has becomes a freshly drawn pattern.
  static std::string expandLootItem(std::string_view itemWithCount);

  // Whether a bare id can be granted now: powerups and boosts once unlocked, the crafting tokens
  // while crafting items are available, a sticker while the player lacks it, anything else always.
  static bool itemIsAvailable(std::string_view itemID);
  static bool isValidRewardString(std::string_view itemID);
  // The configured reward for when no drop can be granted, or empty.
  static std::string lootItemOfLastResort();
};

}  // namespace carom
