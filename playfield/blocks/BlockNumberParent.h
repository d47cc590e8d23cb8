#pragma once

#include <deque>

#include "engine/boot/SingletonComponent.h"
#include "platform/core/Ref.h"

namespace carom {

class BlockCountLabel;
class BlockDamageUI;

// The layer of floating numbers above the board: every block's hit-point label and the pooled
// damage numbers. Class-wide operations act on the scene's single instance.
class BlockNumberParent : public SingletonComponent<BlockNumberParent> {
 public:
  int preloadDamageCount = 50;

  // A new label under the layer; labels are kept by their blocks, not pooled.
  static BlockCountLabel* nextBlockCountLabel();
  // An idle damage number, or a new one when none is idle.
  static BlockDamageUI* nextBlockDamageUI();
  static void returnBlockDamageUIToPool(BlockDamageUI* number);
  static void showBlockNumbers(bool show);
  std::size_t idleDamageNumbers() const { return damageQueue_.size(); }

 protected:
  void start() override;

 private:
  BlockDamageUI* makeDamageUI();

  std::deque<Ref<BlockDamageUI>> damageQueue_;
};

}  // namespace carom
