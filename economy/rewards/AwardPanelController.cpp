#include "economy/rewards/AwardPanelController.h"

#include <optional>

#include "economy/analytics/EconomyAnalytics.h"
#include "economy/crafting/CraftingRewards.h"
#include "economy/hearts/LifeController.h"
#include "economy/rewards/PowerupCatalogue.h"
#include "economy/rewards/RewardString.h"
#include "economy/rewards/StickerBook.h"
#include "engine/config/EnvironmentController.h"
#include "engine/logging/KDebug.h"
#include "engine/text/AsciiCase.h"
#include "engine/text/StringExtensions.h"
#include "playfield/director/PlaytimeOverseer.h"

namespace carom {
namespace {

constexpr const char* kLog = "[AwardPanelController] ";
constexpr const char* kPatternUnlock = "pattern_unlock";
constexpr const char* kCraftedPrefix = "crafted:";
constexpr const char* kStickerPrefix = "sticker:";

bool startsWith(std::string_view text, std::string_view prefix) {
  return StringExtensions::StartsWithFast(text, prefix);
}

// A random token: what it draws from and what it grants when the draw finds nothing.
struct RandomToken {
  enum class Kind { ingredient, powerup, boost };
  const char* name;
  Kind kind;
  CraftingRarity rarity;
  const char* fallback;
};

constexpr RandomToken kRandomTokens[] = {
    {"crafting_ingredient", RandomToken::Kind::ingredient, CraftingRarity::common, "bounceVision:1"},
    {"crafting_ingredient_uncommon", RandomToken::Kind::ingredient, CraftingRarity::uncommon, "bounceVision:1"},
    {"crafting_ingredient_rare", RandomToken::Kind::ingredient, CraftingRarity::rare, "bounceVision:1"},
    {"powerup_drop", RandomToken::Kind::powerup, CraftingRarity::none, "bomb"},
    {"boost_drop", RandomToken::Kind::boost, CraftingRarity::none, "bouncevision"},
};

const RandomToken* randomToken(std::string_view id) {
  for (const RandomToken& token : kRandomTokens) {
    if (AsciiCase::equal(id, token.name)) return &token;
  }
  return nullptr;
}

std::string draw(const RandomToken& token) {
  switch (token.kind) {
    case RandomToken::Kind::ingredient:
      return CraftingRewards::current().ingredientLootDrop(token.rarity, token.fallback);
    case RandomToken::Kind::powerup:
      return PowerupCatalogue::current().chestLootDrop(true, false, token.fallback);
    case RandomToken::Kind::boost:
      return PowerupCatalogue::current().chestLootDrop(false, true, token.fallback);
  }
  return token.fallback;
}

// The ingredient tokens and "pattern_unlock", which only crafting can grant.
bool isCraftingToken(std::string_view itemID) {
  if (AsciiCase::equal(itemID, kPatternUnlock)) return true;
  const RandomToken* token = randomToken(itemID);
  return token != nullptr && token->kind == RandomToken::Kind::ingredient;
}

// A defined pattern or the generic unlock token.
bool isPatternOrToken(std::string_view itemID) {
  return AsciiCase::equal(itemID, kPatternUnlock) || CraftingRewards::current().isPattern(itemID);
}

// "crafted:" and a pattern, in exactly two colon-separated parts.
bool isPatternRewardToFullyCraft(std::string_view reward) {
  if (!startsWith(reward, kCraftedPrefix)) return false;
  const std::string_view pattern = reward.substr(std::string_view(kCraftedPrefix).size());
  return pattern.find(':') == std::string_view::npos && isPatternOrToken(pattern);
}

void sendItemAcquired(std::string_view itemID, int amount, int balance, int coinCost, std::string_view source) {
  if (EconomyAnalytics* analytics = EconomyAnalytics::ifInstalled()) {
    analytics->logEventItemAcquired(itemID, amount, balance, coinCost, source);
  }
}

void awardCoins(int amount, std::string_view source) {
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  if (director == nullptr) {
    KDebug::LogError(std::string(kLog) + "No director holds the wallet; " + std::to_string(amount) +
                     " coins were not granted");
    return;
  }
  director->wallet().awardCoins(amount, false, source);
}

void awardInfiniteLives(int hours, int coinCost, std::string_view source) {
  LifeController* hearts = LifeController::instance();
  if (hearts == nullptr) {
    KDebug::LogError(std::string(kLog) + "No hearts to grant " + std::to_string(hours) + " hours of infinite lives to");
    return;
  }
  hearts->awardInfiniteLives(static_cast<float>(hours));
  sendItemAcquired("infinitelives:" + std::to_string(hours), 1, 1, coinCost, source);
}

// True when the text names a sticker, whether or not it was granted now.
bool tryAwardSticker(std::string_view id, std::string_view text) {
  StickerBook& stickers = StickerBook::current();
  std::string_view sticker = id;
  if (!stickers.isSticker(sticker)) {
    if (!startsWith(text, kStickerPrefix)) return false;
    sticker = text.substr(std::string_view(kStickerPrefix).size());
    // "sticker:" and an unknown id is taken without a word, as an owned sticker is.
    if (!stickers.isSticker(sticker)) return true;
  }
  if (!stickers.isStickerUnlocked(sticker)) stickers.unlockSticker(sticker);
  return true;
}

}  // namespace

void AwardPanelController::awardItemNoFanfare(std::string_view itemID, int amount, std::string_view source,
                                              int coinCost) {
  const std::string text = expandLootItem(itemID);
  if (text.empty()) return;
  const RewardString reward = RewardString::parse(text);
  amount = reward.countOr(amount);
  const std::string& id = reward.id;
  PowerupCatalogue& powerups = PowerupCatalogue::current();
  CraftingRewards& crafting = CraftingRewards::current();
  if (AsciiCase::equal(id, "coins")) {
    awardCoins(amount, source);
  } else if (powerups.isPowerup(id)) {
    powerups.awardPowerup(id, amount, source, coinCost);
  } else if (powerups.isBoost(id)) {
    powerups.awardBoost(id, amount, source, coinCost);
  } else if (crafting.isIngredient(id)) {
    crafting.awardIngredient(id, amount);
    sendItemAcquired(id, amount, crafting.ingredientCount(id), coinCost, source);
  } else if (crafting.isPattern(id)) {
    crafting.namedPatternDidDrop(id);
    sendItemAcquired(id, 1, 1, coinCost, source);
  } else if (isPatternRewardToFullyCraft(text)) {
    crafting.tryCraftPatternFully(std::string_view(text).substr(std::string_view(kCraftedPrefix).size()));
  } else if (LifeController::isInfiniteLivesReward(id)) {
    awardInfiniteLives(amount, coinCost, source);
  } else if (!tryAwardSticker(id, text)) {
    KDebug::LogError(std::string(kLog) + "Failed to handle itemID: '" + text + "'");
  }
}

std::string AwardPanelController::expandRandomDropItems(std::string_view itemWithCount) {
  KDebug::LogGreen("expandRandomDropItems " + std::string(itemWithCount));
  const RewardString parsed = RewardString::parse(itemWithCount);
  const RandomToken* token = randomToken(parsed.id);
  if (token == nullptr) return std::string(itemWithCount);
  std::string drawn = draw(*token);
  if (drawn.empty() || AsciiCase::equal(drawn, "none")) drawn = token->fallback;
  return RewardString::withCount(drawn, parsed.countOr(1));
}

std::vector<std::string> AwardPanelController::expandRandomDropItemsInList(const std::vector<std::string>& source) {
  std::vector<std::string> expanded;
  expanded.reserve(source.size());
  for (const std::string& item : source) expanded.push_back(expandRandomDropItems(item));
  return expanded;
}

std::string AwardPanelController::expandLootItem(std::string_view itemWithCount) {
  std::string expanded = expandRandomDropItems(itemWithCount);
  const RewardString input = RewardString::parse(itemWithCount);
  CraftingRewards& crafting = CraftingRewards::current();
  const bool ownedPattern = crafting.isPattern(expanded) && crafting.isPatternUnlocked(expanded);
  if (AsciiCase::equal(input.id, kPatternUnlock) || ownedPattern) {
    return RewardString::withCount(crafting.patternLootDrop(), input.countOr(1));
  }
  return expanded;
}

bool AwardPanelController::itemIsAvailable(std::string_view itemID) {
  PowerupCatalogue& powerups = PowerupCatalogue::current();
  if (powerups.isPowerup(itemID)) return powerups.powerupIsUnlocked(itemID);
  if (powerups.isBoost(itemID)) return powerups.boostIsUnlocked(itemID);
  if (isCraftingToken(itemID)) return CraftingRewards::current().areCraftingItemsAvailable();
  StickerBook& stickers = StickerBook::current();
  if (stickers.isSticker(itemID)) return !stickers.isStickerUnlocked(itemID);
  return true;
}

bool AwardPanelController::isValidRewardString(std::string_view itemID) {
  for (const char* prefix : {"coins", kStickerPrefix, "powerup_drop:", "boost_drop:", "crafting_ingredient"}) {
    if (startsWith(itemID, prefix)) return true;
  }
  PowerupCatalogue& powerups = PowerupCatalogue::current();
  CraftingRewards& crafting = CraftingRewards::current();
  const auto namesAnItem = [&](std::string_view id) {
    return powerups.isPowerup(id) || powerups.isBoost(id) || crafting.isIngredient(id) || isPatternOrToken(id);
  };
  const std::string_view beforeColon = itemID.substr(0, itemID.find(':'));
  if (namesAnItem(itemID) || namesAnItem(beforeColon)) return true;
  return isPatternRewardToFullyCraft(itemID) || LifeController::isInfiniteLivesReward(itemID) ||
         StickerBook::current().isSticker(itemID);
}

std::string AwardPanelController::lootItemOfLastResort() {
  return EnvironmentController::instance().stringForKey(kLastResortKey, "");
}

}  // namespace carom
