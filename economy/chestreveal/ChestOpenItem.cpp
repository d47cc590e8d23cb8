/*
 * Fills one reward slot from a text such as "coins:50", picks its picture and plays its entrance.
 * setItem splits the text into id and count, then choosePicture tries the reward kinds in a fixed
 * order and may rewrite itemID, which the panel reads afterwards to grant the reward. appear does
 * nothing on an empty slot, so setItem has to come first; reset returns a pooled slot to that
 * empty state.
 */
#include "economy/chestreveal/ChestOpenItem.h"

#include <fmt/format.h>

#include <utility>

#include "economy/crafting/CraftingRewards.h"
#include "economy/hearts/LifeController.h"
#include "economy/offers/OfferNeighbours.h"
#include "economy/rewards/PowerupCatalogue.h"
#include "economy/rewards/RewardString.h"
#include "economy/rewards/StickerBook.h"
#include "engine/logging/KDebug.h"
#include "engine/text/AsciiCase.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/GameObject.h"
#include "ui/animation/SimpleAnimationAction.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/audio/SoundController.h"
#include "ui/panels/PanelStyle.h"

namespace carom {
namespace {

constexpr std::string_view kCraftedPrefix = "crafted:";


bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && AsciiCase::equal(text.substr(0, prefix.size()), prefix);
}

// The second colon-separated field, or empty.
std::string secondField(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return {};
  const std::string_view rest = text.substr(colon + 1);
  // For "sticker:abc:2" the rest is "abc:2" and the result "abc"; without another colon find gives
  // npos and the whole rest is taken.
  return std::string(rest.substr(0, rest.find(':')));
}

// The boost art is named after the boost; the two names of the ball-can boost share one picture.
std::string boostArt(std::string_view boostID) {
  std::string name = AsciiCase::toLower(boostID);
  if (name == "canofwumbles") name = "canofballs";
  return "screens_boost_" + name;
}

}  // namespace

void ChestOpenItem::setItem(std::string_view itemWithCount) {
  gameObject()->setActive(true);
  KDebug::LogGreen("[ChestOpenItem] setItem itemWithCount: '" + std::string(itemWithCount) + "'");
  const std::size_t colon = itemWithCount.find(':');
  itemID = std::string(itemWithCount.substr(0, colon));
  const RewardString parsed = RewardString::parse(itemWithCount);
  // A bare id and a text in which the parser finds no count both mean one, so "coins" shows "x1".
  count = colon == std::string_view::npos || parsed.count == RewardString::kNoCount ? 1 : parsed.count;
  if (Text* label = countLabel.get()) {
    label->gameObject()->setActive(true);
    label->text = LifeController::isInfiniteLivesReward(*itemID)
                      ? LifeController::getInfiniteLivesRewardCountString(static_cast<float>(count))
                      : fmt::format("x{}", count);
  }
  if (SimpleAnimator* pop = openChestAnimator.get()) pop->stopAndMoveToFront();
  setActive(displayHolder, true);
  setActive(crateIcon, false);
  setActive(coinIcon, false);
  setActive(itemIcon, true);
  KDebug::LogGreen(fmt::format("[ChestOpenItem] setItem itemID: '{}' count: '{}'", *itemID, count));
  // Runs last because it may hide the icon or the count label that were switched on above.
  choosePicture(itemWithCount);
}

void ChestOpenItem::choosePicture(std::string_view itemWithCount) {
  const std::string& id = *itemID;
  PowerupCatalogue& powerups = PowerupCatalogue::current();
  CraftingRewards& crafting = CraftingRewards::current();
  StickerBook& stickers = StickerBook::current();
  // The first matching kind wins. This one matches by prefix and ignores case, so an id that
  // merely begins with "coins" also ends here.
  if (startsWithIgnoringCase(id, "coins")) {
    setActive(itemIcon, false);
    setActive(coinIcon, true);
    return;
  }
  if (powerups.isPowerup(id)) {
    // Each powerup shows its own picture, so four rewards in one grid stay apart.
    if (!showArt("powerup_" + AsciiCase::toLower(id))) showArt("reward_powerup");
    return;
  }
  if (powerups.isBoost(id)) {
    showArt(boostArt(id));
    return;
  }
  if (crafting.isIngredient(id)) {
    showArt("reward_ingredient");
    return;
  }
  if (crafting.isPattern(id) || AsciiCase::equal(id, "pattern_unlock")) {
    showPatternArt(id);
    return;
  }
  // The id stops at the first colon, so for "crafted:x" it is only "crafted" and this test needs
  // the full text. That full text becomes itemID, because panelDidMoveOut looks for the prefix to
  // choose the pattern animation.
  if (itemWithCount.starts_with(kCraftedPrefix) && crafting.isPattern(itemWithCount.substr(kCraftedPrefix.size()))) {
    itemID = std::string(itemWithCount);
    setActive(countLabel, false);
    showPatternArt(itemWithCount.substr(kCraftedPrefix.size()));
    return;
  }
  if (LifeController::isInfiniteLivesReward(id)) {
    showArt("ui_heart_infinite");
    return;
  }
  const std::string second = secondField(itemWithCount);
  // Covers "sticker:abc", where the id is just "sticker": itemID then becomes "abc", the name the
  // grant needs.
  const bool namedBySecondField = startsWithIgnoringCase(id, "sticker") && !second.empty() && stickers.isSticker(second);
  if (stickers.isSticker(id) || namedBySecondField) {
    if (!stickers.isSticker(id)) itemID = second;
    showArt("reward_sticker");
    return;
  }
  KDebug::LogError("[ChestOpenItem] setItem can't parse itemID: '" + id + "'");
}

void ChestOpenItem::showPatternArt(std::string_view patternID) {
  if (!showArt(OfferNeighbours::current().patternArt(patternID))) showArt("reward_pattern");
}

bool ChestOpenItem::showArt(std::string_view artName) {
  Image* icon = itemIcon.get();
  if (icon == nullptr) return false;
  // An empty sprite leaves the old picture in place and returns false, which lets callers try
  // generic art next.
  Sprite sprite = PanelStyle::vectorSprite(std::string(artName));
  if (sprite.empty()) return false;
  icon->sprite = std::move(sprite);
  return true;
}

void ChestOpenItem::appear(std::function<void()> completion) {
  if (!hasItem()) return;
  // Handed over before the pop starts, so the action already has it when the track passes the
  // trigger.
  if (SimpleAnimationAction* action = openChestAction.get()) action->forwardAction = std::move(completion);
  if (SimpleAnimator* pop = openChestAnimator.get()) pop->playForward();
  SoundController::playSoundEvent("UI_Whoosh_Reward");
}

void ChestOpenItem::reset() {
  gameObject()->setActive(false);
  setActive(itemIcon, false);
  setActive(crateIcon, false);
  setActive(coinIcon, false);
  setActive(countLabel, false);
  setActive(displayHolder, false);
  setActive(crateHolder, false);
  // hasItem depends on this, and the panel ends its chain of pops at the first slot without an id.
  itemID.reset();
  count = 0;
}

void ChestOpenItem::updateCountFontSize(int size) {
  if (Text* label = countLabel.get()) label->fontSize = size;
}

}  // namespace carom
