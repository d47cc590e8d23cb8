#include "economy/shop/BundleRewardRow.h"

#include <charconv>
#include <vector>

#include "economy/crafting/CraftingRewards.h"
#include "economy/hearts/LifeController.h"
#include "economy/offers/OfferNeighbours.h"
#include "economy/rewards/PowerupCatalogue.h"
#include "engine/logging/KDebug.h"
#include "engine/text/AsciiCase.h"

namespace carom {
namespace {

std::vector<std::string_view> fields(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t colon = text.find(':', start);
    parts.push_back(text.substr(start, colon - start));
    if (colon == std::string_view::npos) return parts;
    start = colon + 1;
  }
}

int countOf(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

std::string orDefault(std::string art, const char* fallback) { return art.empty() ? fallback : art; }

// The boost buttons' pictures; the two names of the ball-can boost share one.
std::string boostArt(std::string_view boostID) {
  std::string name = AsciiCase::toLower(boostID);
  if (name == "canofwumbles") name = "canofballs";
  return "screens_boost_" + name;
}

}  // namespace

std::optional<BundleRewardRow> BundleRewardRow::forReward(std::string_view reward) {
  const std::vector<std::string_view> parts = fields(reward);
  if (parts.size() != 2) {
    KDebug::LogError("[ShopBundleButton] updateExtraRewards() was given an reward string of an invalid format: " +
                     std::string(reward));
    return std::nullopt;
  }
  const std::string_view id = parts[0];
  const int n = countOf(parts[1]);
  const std::string times = "x" + std::to_string(n);
  CraftingRewards& crafting = CraftingRewards::current();
  PowerupCatalogue& powerups = PowerupCatalogue::current();
  if (crafting.isIngredient(id))
    return BundleRewardRow{orDefault(OfferNeighbours::current().ingredientArt(id), "reward_ingredient"), times};
  if (AsciiCase::equal(id, "crafted"))
    return BundleRewardRow{orDefault(OfferNeighbours::current().patternArt(parts[1]), "reward_pattern"), ""};
  if (LifeController::isInfiniteLivesReward(id))
    return BundleRewardRow{"ui_heart_infinite", LifeController::getInfiniteLivesRewardCountString(static_cast<float>(n))};
  if (powerups.isBoost(id)) return BundleRewardRow{boostArt(id), times};
  if (powerups.isPowerup(id)) return BundleRewardRow{"screens_powerup_" + AsciiCase::toLower(id), times};
  return std::nullopt;
}

}  // namespace carom
