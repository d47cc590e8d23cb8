/*
 * Turns grouped catalogue items into shop buttons taken from three pools. A list refresh runs
 * create, reset and fill in that order, and fill goes through promoted, normal and coins-only
 * items, which is also their order on screen. A missing template leaves a null pool, which reset
 * and fill pass over.
 */
#include "economy/shop/ShopButtonPools.h"

#include "economy/shop/ShopItemGroups.h"
#include "economy/store/ShopBundleButton.h"

namespace carom {
namespace {

using Pool = TypedObjectPool<ShopBundleButton>;

std::unique_ptr<Pool> poolOf(ShopBundleButton* buttonTemplate) {
  return buttonTemplate ? std::make_unique<Pool>(buttonTemplate, ShopButtonPools::kInitialSize) : nullptr;
}

void fillPool(Pool* pool, const std::vector<const EconomyItem*>& items, bool miniShop) {
  if (pool == nullptr) return;
  for (const EconomyItem* item : items) {
    ShopBundleButton* button = pool->nextItem();
    if (button == nullptr) continue;
    // Clones stand at the end of the list; each group follows the one before it.
    button->transform()->setAsLastSibling();
    // Both fields are set before resetDisplay, so a reused button refreshes with its new item and
    // not the one it held before.
    button->miniShop = miniShop;
    button->theItem = item;
    button->resetDisplay();
  }
}

}  // namespace

void ShopButtonPools::create(ShopBundleButton* promoted, ShopBundleButton* normal, ShopBundleButton* coinsOnly) {
  if (created()) return;
  promoted_ = poolOf(promoted);
  normal_ = poolOf(normal);
  coinsOnly_ = poolOf(coinsOnly);
}

void ShopButtonPools::reset() {
  for (Pool* pool : {promoted_.get(), normal_.get(), coinsOnly_.get()})
    if (pool != nullptr) pool->reset();
}

void ShopButtonPools::fill(const ShopItemGroups& groups, bool miniShop) {
  fillPool(promoted_.get(), groups.promoted, miniShop);
  fillPool(normal_.get(), groups.normal, miniShop);
  fillPool(coinsOnly_.get(), groups.coinsOnly, miniShop);
}

}  // namespace carom
