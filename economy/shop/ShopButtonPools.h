#pragma once

#include <memory>
#include <vector>

#include "economy/store/ShopBundleButton.h"
#include "engine/collections/TypedObjectPool.h"
#include "platform/core/Ref.h"

namespace carom {

struct EconomyItem;
struct ShopItemGroups;

// The three button pools of a shop list (promoted, normal, coins only), each cloned from its
// template, filled from the item groups in order. Main thread only.
class ShopButtonPools {
 public:
  static constexpr std::size_t kInitialSize = 5;

  // Creates the pools on first use; later calls keep them.
  void create(ShopBundleButton* promoted, ShopBundleButton* normal, ShopBundleButton* coinsOnly);
  bool created() const { return promoted_ != nullptr; }
  void reset();
  // One button per item, in each group's order; mini-shop buttons use their items' mini-shop look.
  void fill(const ShopItemGroups& groups, bool miniShop);
  TypedObjectPool<ShopBundleButton>* promoted() { return promoted_.get(); }
  TypedObjectPool<ShopBundleButton>* normal() { return normal_.get(); }
  TypedObjectPool<ShopBundleButton>* coinsOnly() { return coinsOnly_.get(); }

 private:
  std::unique_ptr<TypedObjectPool<ShopBundleButton>> promoted_;
  std::unique_ptr<TypedObjectPool<ShopBundleButton>> normal_;
  std::unique_ptr<TypedObjectPool<ShopBundleButton>> coinsOnly_;
};

}  // namespace carom
