#pragma once

#include <deque>
#include <string_view>

#include "engine/boot/SingletonComponent.h"
#include "platform/core/Ref.h"

namespace carom {

class BlockBonusUI;
class BlockCountLabel;
class Transform;
class BlockDamageUI;

// The layer of floating numbers above the board: every block's hit-point label and the pooled
// damage numbers. Class-wide operations act on the scene's single instance.
class BlockNumberParent : public SingletonComponent<BlockNumberParent> {
 public:
  int preloadDamageCount = 50;
  int preloadBonusCount = 50;

  // A new label under the layer; labels are kept by their blocks, not pooled.
  static BlockCountLabel* nextBlockCountLabel();
  // An idle damage number, or a new one when none is idle.
  static BlockDamageUI* nextBlockDamageUI();
  static void returnBlockDamageUIToPool(BlockDamageUI* number);
  static BlockBonusUI* nextBlockBonusUI();
  static BlockBonusUI* nextSmallBlockBonusUI();
  static void returnBlockBonusUIToPool(BlockBonusUI* popUp);
  static void returnSmallBlockBonusUIToPool(BlockBonusUI* popUp);
  // Shows the localised amount text with "<1>" replaced by the amount at the source's position.
  static void popBigBonus(std::string_view titleKey, std::string_view amountKey, int amount, const Transform& source);
  static void popSmallBonus(std::string_view titleKey, std::string_view amountKey, int amount, const Transform& source);
  static void showBlockNumbers(bool show);
  std::size_t idleDamageNumbers() const { return damageQueue_.size(); }
  std::size_t idleBonusPopUps(bool small) const { return small ? smallBonusQueue_.size() : bonusQueue_.size(); }

 protected:
  void start() override;

 private:
  BlockDamageUI* makeDamageUI();
  BlockBonusUI* makeBonusUI(bool small);
  static BlockBonusUI* nextBonus(bool small);
  static void pop(bool small, std::string_view titleKey, std::string_view amountKey, int amount,
                  const Transform& source);

  std::deque<Ref<BlockDamageUI>> damageQueue_;
  std::deque<Ref<BlockBonusUI>> bonusQueue_;
  std::deque<Ref<BlockBonusUI>> smallBonusQueue_;
};

}  // namespace carom
