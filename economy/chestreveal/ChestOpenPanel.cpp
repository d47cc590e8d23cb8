/*
 * Carries a chest reveal from queued page to closed panel. openPage shows the panel with a page,
 * setPanelContext copies it, and panelWillMoveIn fills the slots and grants their rewards before
 * the open button appears. That button starts the opening, which leads to openChest and then to
 * popItem, slot by slot, until finish shrinks the chest and brings the claim button. Moving out
 * passes on the giver's completion and tells the queue that the page has closed, which lets the
 * next one open.
 */
#include "economy/chestreveal/ChestOpenPanel.h"

#include <utility>

#include "economy/crafting/CraftingRewards.h"
#include "economy/rewards/AwardPanelController.h"
#include "economy/rewards/PowerupCatalogue.h"
#include "economy/rewards/StickerBook.h"
#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include "engine/text/AsciiCase.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "ui/animation/SimpleAnimator.h"
#include "ui/audio/SoundController.h"
#include "ui/movers/BoingPopper.h"
#include "ui/panels/MenuController.h"

namespace carom {
namespace {

constexpr float kPopScale = 1.1f;
constexpr std::string_view kCraftedRewardPrefix = "crafted:";
constexpr std::string_view kStickerPrefix = "sticker:";
constexpr const char* kDropFallback = "bouncevision";
constexpr Vector2 kCellSize{325.0f, 318.0f};
constexpr float kSmallCellFactor = 0.8f;
constexpr std::size_t kSmallCellsFrom = 10;

// A reward that can no longer be granted as named becomes a powerup or boost, so the chest is never
// empty.
std::string replacedIfUnavailable(const std::string& text) {
  const bool noPatternLeft =
      AsciiCase::equal(text, "pattern_unlock") && !CraftingRewards::current().patternIsAvailableToUnlock();
  bool ownedSticker = false;
  if (text.compare(0, kStickerPrefix.size(), kStickerPrefix) == 0) {
    const std::string sticker = text.substr(kStickerPrefix.size());
    StickerBook& book = StickerBook::current();
    ownedSticker = book.isSticker(sticker) && book.isStickerUnlocked(sticker);
  }
  // For example "sticker:abc" is swapped once abc is unlocked, but passes unchanged while abc is
  // still locked or is no known sticker.
  if (!noPatternLeft && !ownedSticker) return text;
  return PowerupCatalogue::current().chestLootDrop(true, true, kDropFallback);
}


}  // namespace

void ChestOpenPanel::showChestOpen(const std::vector<std::string>& rewards, std::string_view source, BoxType box,
                                   Action completion) {
  ChestReveal::current().showChestOpen(rewards, source, box, std::move(completion));
}

void ChestOpenPanel::awake() {
  // Using MaxItemCount as the page size keeps a page within the number of slots that fillSlots
  // asks for.
  queue_ = std::make_unique<ChestRevealQueue>(MaxItemCount, [self = Ref<ChestOpenPanel>(this)](ChestRevealQueue::Page page) {
    if (ChestOpenPanel* panel = self.get()) panel->openPage(std::move(page));
  });
  revealSlot_ = ChestReveal::install(*queue_);
}

// The handle is released here, while the queue it was installed for still exists.
void ChestOpenPanel::onDestroy() { revealSlot_.reset(); }

void ChestOpenPanel::openPage(ChestRevealQueue::Page page) {
  MenuController* menu = MenuController::instance();
  // Without a menu that has this panel the page can't be shown. Its rewards and completion are
  // then handled here and the page is reported closed, since the queue would otherwise stay marked
  // as showing and hold back later pages.
  if (menu == nullptr || menu->panelWithName(kPanelName) == nullptr) {
    KDebug::LogError("[ChestOpenPanel] No panel stack shows the chest; its rewards are granted without it");
    for (const std::string& reward : page.rewards) AwardPanelController::awardItemNoFanfare(reward, 1, page.source, 0);
    if (page.completion) page.completion();
    // A waiting page opens from inside this call, so this page's rewards and completion must be
    // done by now.
    queue_->pageDidClose();
    return;
  }
  MenuController::showUI(kPanelName, std::move(page));
}

void ChestOpenPanel::setPanelContext(const std::any& context) {
  // Cleared before the context is checked, so a context of another type gives an empty reveal and
  // not the previous one's rewards.
  completion = nullptr;
  rewards.clear();
  const auto* page = contextAs<ChestRevealQueue::Page>(context);
  if (page == nullptr) return;
  completion = page->completion;
  rewards = page->rewards;
  NotificationServer::instance().postNotification(kOpenedNotification, page->box);
  for (std::size_t i = 0; i < chests.size(); ++i) {
    // When no look matches the box, currentChest keeps its old value, so there is still a chest to
    // draw.
    if (chests[i].type == page->box) currentChest = i;
  }
  for (std::size_t i = 0; i < chests.size(); ++i) {
    if (currentChest != i) chests[i].hide();
  }
  rewardSource = page->source.empty() ? "free_gift" : page->source;
  // Taken once, before the first shrink, and put back in panelWillMoveIn, because finish shrinks
  // the holder.
  if (!chestScale) {
    if (Transform* chest = bigChestHolder.get()) chestScale = chest->localScale();
  }
}

void ChestOpenPanel::panelWillMoveIn() {
  if (currentChest) chests[*currentChest].openChest(false);
  fillSlots();
  layOutGrid(rewards.size());
  setActive(openButton, false);
  setActive(claimButton, false);
  if (Transform* chest = bigChestHolder.get(); chest && chestScale) chest->setLocalScale(*chestScale);
  playSoundCount = 0;
}

void ChestOpenPanel::fillSlots() {
  if (!itemPool_) itemPool_ = std::make_unique<TypedObjectPool<ChestOpenItem>>(templateItem.get(), 9);
  itemPool_->reset();
  slots_.clear();
  // All slots are taken and reset up front; those beyond the reward count stay empty and mark
  // where popItem has to end.
  for (int i = 0; i < MaxItemCount; ++i) {
    if (ChestOpenItem* slot = itemPool_->nextItem()) {
      slot->reset();
      slots_.emplace_back(slot);
    }
  }
  for (std::size_t i = 0; i < rewards.size() && i < slots_.size(); ++i) {
    ChestOpenItem* slot = slots_[i].get();
    if (slot == nullptr) continue;
    // Random drops are expanded first, because the availability check has to see the concrete
    // reward.
    const std::string reward = AwardPanelController::expandRandomDropItems(rewards[i]);
    KDebug::LogSeaFoam("[ChestOpenPanel] TRY ITEM: " + reward);
    slot->setItem(replacedIfUnavailable(reward));
    // Grants what the slot holds and not the original text, since setItem may have rewritten the
    // id: "sticker:abc" is granted as "abc".
    if (slot->hasItem()) AwardPanelController::awardItemNoFanfare(*slot->itemID, slot->count, rewardSource, 0);
  }
  if (rewards.size() > slots_.size()) {
    // The queue pages long lists, so this only happens when the pool could not clone its slots.
    KDebug::LogError("[ChestOpenPanel] Only " + std::to_string(slots_.size()) + " slots for " +
                     std::to_string(rewards.size()) + " rewards; the rest are granted unseen");
    for (std::size_t i = slots_.size(); i < rewards.size(); ++i)
      AwardPanelController::awardItemNoFanfare(rewards[i], 1, rewardSource, 0);
  }
}

void ChestOpenPanel::layOutGrid(std::size_t rewardCount) {
  // From 10 rewards on, cells go from 325 by 318 to 260 by 254.4, and the count text shrinks by
  // the same factor, from 50 to 40.
  const bool small = rewardCount >= kSmallCellsFrom;
  if (GridLayoutGroup* grid = itemDisplayLayout.get()) {
    grid->cellSize = small ? Vector2{kCellSize.x * kSmallCellFactor, kCellSize.y * kSmallCellFactor} : kCellSize;
  }
  for (const Ref<ChestOpenItem>& slot : slots_) {
    if (ChestOpenItem* item = slot.get()) item->updateCountFontSize(small ? 40 : 50);
  }
}

void ChestOpenPanel::panelDidMoveIn() {
  setActive(openButton, true);
  const Ref<ChestOpenPanel> self(this);
  BoingPopper::boingPop(bigChestHolder.get(), kPopScale, AnimDuration, [self] {
    if (ChestOpenPanel* panel = self.get()) {
      if (GameObject* button = panel->openButton.get()) BoingPopper::boingPop(button->transform(), kPopScale, AnimDuration);
    }
  });
}

void ChestOpenPanel::openButtonWasPressed() {
  // Hidden at once, so a second press can't start the opening again.
  setActive(openButton, false);
  SimpleAnimator* opening = openAnimator.get();
  // With no animator nothing else would call these two steps, so they run directly, in the order
  // the animation brings them.
  if (opening == nullptr) {
    openChest();
    callToPopItem();
    return;
  }
  const Ref<ChestOpenPanel> self(this);
  opening->stopAndMoveToFront();
  // Only the end of the track is handled here; openChest is called earlier by the lid action on
  // the same object.
  opening->goForward([self] {
    if (ChestOpenPanel* panel = self.get()) panel->callToPopItem();
  });
}

void ChestOpenPanel::openChest() {
  if (currentChest) chests[*currentChest].openChest(true);
  std::size_t shown = 0;
  for (const Ref<ChestOpenItem>& slot : slots_) {
    if (slot && slot->hasItem()) ++shown;
  }
  // The sound follows the number of filled slots: 1 plays x1, 2 to 6 play x10, 7 or more play x20,
  // and an empty chest starts only the loop below.
  if (shown > 6) {
    SoundController::playSoundEvent("UI_Award_Panel_Appear_x20");
  } else if (shown >= 2) {
    SoundController::playSoundEvent("UI_Award_Panel_Appear_x10");
  } else if (shown == 1) {
    SoundController::playSoundEvent("UI_Award_Panel_Appear_x1");
  }
  SoundController::playLoopingEvent(kAwardLoop, kAwardLoop);
}

void ChestOpenPanel::callToPopItem() { popItem(0, false); }

void ChestOpenPanel::popItem(std::size_t index, bool crossFade) {
  // An index past the last slot and an empty slot both end the chain: with 3 rewards, 0, 1 and 2
  // appear and index 3 leads to finish.
  ChestOpenItem* slot = index < slots_.size() ? slots_[index].get() : nullptr;
  if (slot == nullptr || !slot->hasItem()) {
    finish();
    return;
  }
  const Ref<ChestOpenPanel> self(this);
  // The next slot starts when this one passes its trigger, not when its pop ends, so neighbouring
  // pops overlap.
  slot->appear([self, index, crossFade] {
    if (ChestOpenPanel* panel = self.get()) panel->popItem(index + 1, !crossFade);
  });
}

void ChestOpenPanel::finish() {
  Transform* chest = bigChestHolder.get();
  const Ref<ChestOpenPanel> self(this);
  // A chest that is still popping isn't shrunk yet; finish tries again every 0.25 seconds until
  // the pop is over.
  if (chest && BoingPopper::isPopping(chest)) {
    AnimationHelper::playAfterDelay(this, AnimDuration, [self] {
      if (ChestOpenPanel* panel = self.get()) panel->finish();
    });
    return;
  }
  // The claim button follows the shrink, or comes directly when there is no chest or the shrink
  // doesn't start, so the reveal can still be closed.
  if (chest == nullptr || !BoingPopper::boingShrink(chest, kPopScale, AnimDuration, [self] {
        if (ChestOpenPanel* panel = self.get()) panel->showClaimButton();
      })) {
    showClaimButton();
  }
}

void ChestOpenPanel::showClaimButton() {
  setActive(claimButton, true);
  if (GameObject* button = claimButton.get()) BoingPopper::boingPop(button->transform(), kPopScale, AnimDuration);
}

bool ChestOpenPanel::isWaitingForClaim() const {
  const GameObject* button = claimButton.get();
  return button && button->activeSelf();
}

void ChestOpenPanel::playSoundOnWumbleBounce() {
  // Even counts play and odd ones stay silent, so the first and third bounce are heard and the
  // second is not.
  if (playSoundCount % 2 == 0) SoundController::playSoundEvent("UI_Character_Happy_Wumble");
  ++playSoundCount;
}

void ChestOpenPanel::claimButtonWasPressed() {
  setActive(claimButton, false);
  MenuController::popUI();
}

void ChestOpenPanel::panelWillMoveOut() { SoundController::stopLoopingEvent(kAwardLoop); }

void ChestOpenPanel::panelDidMoveOut() {
  // A moved-from std::function has an unspecified state, so the member is cleared explicitly
  // before the completion can run and ask for another reveal.
  Action done = std::move(completion);
  completion = nullptr;
  std::optional<std::string> craftedPattern;
  for (const Ref<ChestOpenItem>& slot : slots_) {
    const ChestOpenItem* item = slot.get();
    if (item == nullptr || !item->itemID || !item->itemID->starts_with(kCraftedRewardPrefix)) continue;
    const std::string pattern = item->itemID->substr(kCraftedRewardPrefix.size());
    // Takes the first "crafted:x" whose x is a known pattern; an id with a further colon, such as
    // "crafted:x:2", is passed over.
    if (pattern.find(':') != std::string::npos || !CraftingRewards::current().isPattern(pattern)) continue;
    craftedPattern = pattern;
    break;
  }
  if (craftedPattern) {
    // The completion goes to the animation in this case and isn't called here.
    CraftingRewards::current().showPatternGainedAnimation(*craftedPattern, std::move(done));
  } else if (done) {
    done();
  }
  // The next reveal opens on a settled stack.
  runOnNextFrame([self = Ref<ChestOpenPanel>(this)] {
    if (ChestOpenPanel* panel = self.get()) panel->queue_->pageDidClose();
  });
}

void ChestOpenPanel::runOnNextFrame(Action action) {
  // The action isn't moved in, because it is still needed when scheduling fails. Running it at
  // once then keeps the queue from waiting for a close that is never reported.
  if (AnimationHelper::playOnNextFrame(AnimationHelper::instance(), action)) return;
  action();
}

std::vector<ChestOpenItem*> ChestOpenPanel::slots() const {
  std::vector<ChestOpenItem*> handedOut;
  for (const Ref<ChestOpenItem>& slot : slots_) {
    if (ChestOpenItem* item = slot.get()) handedOut.push_back(item);
  }
  return handedOut;
}

}  // namespace carom
