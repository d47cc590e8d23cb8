/*
 * Builds an item from its definition line and answers what it grants, whether it may be shown and
 * how its description reads. The reward list made by rewards() also feeds the chest reveal, the
 * crafting check and the coins-only test, so a change to its filter reaches them all. Environment
 * settings, unlocked patterns and purchase counts are asked for anew on each call, so the answer
 * to whether an item is shown can change while the item does not.
 */
#include "economy/catalogue/EconomyItem.h"

#include <utility>

#include "economy/catalogue/EconomyController.h"
#include "economy/crafting/CraftingRewards.h"
#include "economy/rewards/ChestReveal.h"
#include "engine/commands/Command.h"
#include "engine/config/EnvironmentController.h"
#include "engine/text/AsciiCase.h"
#include "engine/text/StringExtensions.h"

namespace carom {
namespace {

// Drops the empty entries that doubled spaces leave behind, and the two-letter "na".
constexpr std::size_t kShortestReward = 3;

std::string textColumn(const Command& line, int column) {
  const std::optional<std::string_view> field = line[column];
  return field ? std::string(*field) : std::string();
}

// Empty entries are kept: "a  b" gives "a", "" and "b", and an empty text gives one empty entry.
// Callers filter them out or count them as positions.
std::vector<std::string> spaceSeparated(std::string_view text) {
  std::vector<std::string> entries;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    entries.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return entries;
}

}  // namespace

// The flags at the end read itemID and nonCoinRewards, which works because the struct declares
// those two earlier and members are initialised in declaration order. The starter pack test is
// case-sensitive, the others are not.
EconomyItem::EconomyItem(const Command& line, std::string_view type)
    : itemID(textColumn(line, 1)),
      itemIDint(line.intForArg(2)),
      coinCount(line.intForArg(3)),
      nonCoinRewards(StringExtensions::Trim(textColumn(line, 4))),
      localizationID(textColumn(line, 5)),
      priceTier(line.intForArg(6)),
      editorPrice(textColumn(line, 7)),
      visibleInMainShop(line.boolForArg(10)),
      visibleInMiniShop(line.boolForArg(11)),
      isPromotedItem(line.boolForArg(12)),
      availableInSpecials(line.boolForArg(13)),
      maxPurchaseCount(line.intForArg(14)),
      svgIconIdSuffix(textColumn(line, 15)),
      calloutLocId(textColumn(line, 16)),
      shopSortOrder(line.intForArg(17)),
      calloutLocIdMiniShop(textColumn(line, 18)),
      miniShopSortOrder(line.intForArg(19)),
      purchaseType(type),
      isStarterPack(itemID.find("starter_pack") != std::string::npos),
      containsCraftingItems(StringExtensions::CaseInsensitiveContains(nonCoinRewards, "crafting") ||
                            StringExtensions::CaseInsensitiveContains(nonCoinRewards, "pattern") ||
                            StringExtensions::CaseInsensitiveContains(nonCoinRewards, "crafted")),
      isWumbleSpecialOfferPattern(StringExtensions::CaseInsensitiveContains(itemID, "wumble_pattern_purchase")) {}

std::vector<std::string> EconomyItem::rewards(bool includeCoins) const {
  std::vector<std::string> list;
  if (includeCoins && coinCount > 0) list.push_back("coins:" + std::to_string(coinCount));
  // Expanded contents replace the defined ones entirely; the coins are added either way.
  const std::string& others = expandedNonCoinRewards.empty() ? nonCoinRewards : expandedNonCoinRewards;
  for (std::string& entry : spaceSeparated(others)) {
    if (entry.size() >= kShortestReward) list.push_back(std::move(entry));
  }
  return list;
}

void EconomyItem::awardItems(std::string_view source, std::function<void()> completion) const {
  ChestReveal::current().showChestOpen(rewards(true), source, BoxType::standard, std::move(completion));
}

bool EconomyItem::shouldBeShown() const {
  EnvironmentController& environment = EnvironmentController::instance();
  if (isStarterPack && (!environment.boolForKey("enable starter pack", false) ||
                        itemID != environment.stringForKey("current starter pack"))) {
    return false;
  }
  if (containsCraftingItems) {
    CraftingRewards& crafting = CraftingRewards::current();
    if (!crafting.canShowCraftingIAPs()) return false;
    for (const std::string& reward : rewards(false)) {
      constexpr std::string_view kCrafted = "crafted:";
      // One unlocked pattern hides the whole offer. The prefix is matched in lower case but the
      // name is cut from the original text, so "Crafted: Blue" asks about "Blue".
      if (AsciiCase::toLower(reward).starts_with(kCrafted) &&
          crafting.isPatternUnlocked(StringExtensions::Trim(std::string_view(reward).substr(kCrafted.size())))) {
        return false;
      }
    }
  }
  return !hasReachedMaxPurchaseCount() && !isWumbleSpecialOfferPattern;
}

bool EconomyItem::hasReachedMaxPurchaseCount() const {
  // Zero or less means no limit, which also covers the -99999 of a line too short to have the
  // column. With a limit of 1, the first counted purchase reaches it.
  if (maxPurchaseCount <= 0) return false;
  const EconomyController* economy = EconomyController::instance();
  return economy != nullptr && economy->economyItemPurchaseCount(itemID) >= maxPurchaseCount;
}

bool EconomyItem::justCoins() const { return rewards(false).empty(); }

bool EconomyItem::hasCallout(bool miniShop) const {
  const std::string& callout = miniShop ? calloutLocIdMiniShop : calloutLocId;
  return !callout.empty() && callout != kNone;
}

std::string EconomyItem::formatLocalizedDescription(std::string text) const {
  StringExtensions::ReplaceAll(text, "<1>", std::to_string(coinCount));
  // Splits the defined text instead of calling rewards(), so short and empty entries still use up
  // a number and expanded contents play no part. With "gems:50 chest:2", "<2>" becomes 50 and
  // "<3>" becomes 2.
  const std::vector<std::string> entries = spaceSeparated(nonCoinRewards);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string_view entry = entries[i];
    const std::size_t colon = entry.find(':');
    const std::string_view shown = colon == std::string_view::npos ? entry : entry.substr(colon + 1);
    StringExtensions::ReplaceAll(text, "<" + std::to_string(i + 2) + ">", StringExtensions::Trim(shown));
  }
  return text;
}

}  // namespace carom
