/*
 * Builds one inactive handler object per achievement kind or configuration and hands them to the
 * controller as clone sources. The small builders pair a name with a recipe, shippedTemplates
 * lists these pairs, and addTo registers each recipe and instantiates it by name. The name,
 * "AchievementHandler " plus a behaviour key, ties the steps together, so it must be unique in the
 * list. A configurable kind appears once per key, each time with its own parameters.
 */
#include "economy/achievements/AchievementHandlerTemplates.h"

#include <functional>
#include <string>
#include <vector>

#include "economy/achievements/AchievementController.h"
#include "economy/achievements/kinds/AchievementHandlerBombDestroyBlockType.h"
#include "economy/achievements/kinds/AchievementHandlerCountBlockTypes.h"
#include "economy/achievements/kinds/AchievementHandlerCountBlocks.h"
#include "economy/achievements/kinds/AchievementHandlerCountBombs.h"
#include "economy/achievements/kinds/AchievementHandlerCountBoosts.h"
#include "economy/achievements/kinds/AchievementHandlerCountCraftedWumbles.h"
#include "economy/achievements/kinds/AchievementHandlerCountDanceOffs.h"
#include "economy/achievements/kinds/AchievementHandlerCountEventsPlayed.h"
#include "economy/achievements/kinds/AchievementHandlerCountFreezes.h"
#include "economy/achievements/kinds/AchievementHandlerCountIngredients.h"
#include "economy/achievements/kinds/AchievementHandlerCountMallets.h"
#include "economy/achievements/kinds/AchievementHandlerCountPatterns.h"
#include "economy/achievements/kinds/AchievementHandlerCountPineapples.h"
#include "economy/achievements/kinds/AchievementHandlerCountRows.h"
#include "economy/achievements/kinds/AchievementHandlerCountSelfies.h"
#include "economy/achievements/kinds/AchievementHandlerCountShufflers.h"
#include "economy/achievements/kinds/AchievementHandlerCountStars.h"
#include "economy/achievements/kinds/AchievementHandlerCountStickers.h"
#include "economy/achievements/kinds/AchievementHandlerFreeDailyGift.h"
#include "economy/achievements/kinds/AchievementHandlerPowerupActivated.h"
#include "economy/achievements/kinds/AchievementHandlerRandomizerActivated.h"
#include "economy/achievements/kinds/AchievementHandlerRewardChests.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Templates.h"

namespace carom {
namespace {

// The name is the key under which the recipe is registered and later instantiated. addTo moves the
// recipe out, so an entry serves for one pass.
struct HandlerTemplate {
  std::string name;
  TemplateRecipe recipe;
};

// For kinds without parameters. The key comes from the static kBehaviourKey, so a kind lacking
// that constant does not compile here; AchievementHandlerCountBlocks gives "AchievementHandler
// CountBlocks".
template <class Kind>
HandlerTemplate plain() {
  return {std::string("AchievementHandler ") + Kind::kBehaviourKey,
          [](GameObject& root) { root.addComponent<Kind>(); }};
}

// The lambda captures the key and types by value, because the recipe outlives this call and must
// give the same parameters each time it runs. The key goes both into the template name and into
// the handler, whose behaviourKey returns it and logs an error when it is empty.
HandlerTemplate blockTypes(const std::string& key, std::vector<BlockType> types) {
  return {"AchievementHandler " + key, [key, types](GameObject& root) {
            auto* handler = root.addComponent<AchievementHandlerCountBlockTypes>();
            handler->blockTypeBehaviourKey = key;
            handler->validBlockTypes = types;
          }};
}

HandlerTemplate bombBlockTypes(const std::string& key, std::vector<BlockType> types) {
  return {"AchievementHandler " + key, [key, types](GameObject& root) {
            auto* handler = root.addComponent<AchievementHandlerBombDestroyBlockType>();
            handler->blockTypeBehaviourKey = key;
            handler->validBlockTypes = types;
          }};
}

// The recipe has to set trackedBoost, which otherwise stays BoostType::none.
HandlerTemplate boost(const std::string& key, BoostType type) {
  return {"AchievementHandler " + key, [key, type](GameObject& root) {
            auto* handler = root.addComponent<AchievementHandlerCountBoosts>();
            handler->boostBehaviourKey = key;
            handler->trackedBoost = type;
          }};
}

HandlerTemplate chests(const std::string& key, std::vector<BoxType> types) {
  return {"AchievementHandler " + key, [key, types](GameObject& root) {
            auto* handler = root.addComponent<AchievementHandlerRewardChests>();
            handler->handlerBehaviourKey = key;
            handler->validChestTypes = types;
          }};
}

std::vector<HandlerTemplate> shippedTemplates() {
  // Shared by BombCrates and CountCrates, which differ in the notification they count, not in the
  // types.
  const std::vector<BlockType> crates{BlockType::giftCrate, BlockType::ballCrate, BlockType::rareDropCrate,
                                      BlockType::goldBallCrate};
  // If two entries had the same key, the second recipe would not be registered and its object
  // would be built from the first one's.
  return {plain<AchievementHandlerCountBlocks>(),
          plain<AchievementHandlerCountBombs>(),
          plain<AchievementHandlerCountCraftedWumbles>(),
          plain<AchievementHandlerCountDanceOffs>(),
          plain<AchievementHandlerCountEventsPlayed>(),
          plain<AchievementHandlerCountFreezes>(),
          plain<AchievementHandlerCountIngredients>(),
          plain<AchievementHandlerCountMallets>(),
          plain<AchievementHandlerCountPatterns>(),
          plain<AchievementHandlerCountPineapples>(),
          plain<AchievementHandlerCountRows>(),
          plain<AchievementHandlerCountSelfies>(),
          plain<AchievementHandlerCountShufflers>(),
          plain<AchievementHandlerCountStars>(),
          plain<AchievementHandlerCountStickers>(),
          plain<AchievementHandlerFreeDailyGift>(),
          plain<AchievementHandlerPowerupActivated>(),
          plain<AchievementHandlerRandomizerActivated>(),
          bombBlockTypes("BombCrates", crates),
          blockTypes("CountCrates", crates),
          blockTypes("CountGems", {BlockType::gem}),
          boost("CountCanOfWumbles", BoostType::canOfWumbles),
          boost("CountBounceVision", BoostType::bounceVision),
          boost("CountSuperWumbles", BoostType::superWumble),
          chests("CountStarChests", {BoxType::star}),
          chests("CountMapChests", {BoxType::map})};
}

}  // namespace

void AchievementHandlerTemplates::addTo(AchievementController& controller) {
  GameObject* holder = GameObject::create("AchievementHandlerTemplates", controller.transform());
  for (HandlerTemplate& handler : shippedTemplates()) {
    // A name that is already registered keeps its recipe, so a later call builds new objects from
    // the existing one.
    if (!Templates::contains(handler.name)) Templates::add(handler.name, std::move(handler.recipe));
    GameObject* object = instantiate(handler.name, holder->transform());
    // A template that could not be built is left out, so handlerPrefabs gets no entry for it.
    if (object == nullptr) continue;
    object->setActive(false);
    // Looking up the base class finds whichever kind the recipe added.
    controller.handlerPrefabs.emplace_back(object->getComponent<AchievementHandler>());
  }
}

}  // namespace carom
