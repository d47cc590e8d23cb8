#pragma once

#include <array>
#include <memory>

#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "ui/animation/SimpleAnimator.h"

namespace carom {

class CraftingPattern;

// One pattern row of the crafting screen: locked ("???"), unlocked with its recipe's three
// ingredient slots and the create button, or crafted with the select button and, when selected,
// the glow and check mark. Rows send "updateAllDisplays" up to their panel after a selection.
class CraftingPatternDisplay : public Component {
 public:
  static constexpr const char* kTemplateName = "CraftingPatternDisplay";
  static constexpr int kIngredientSlots = 3;

  std::shared_ptr<CraftingPattern> myPattern;
  bool isHighlighted = false;
  bool animateSelection = false;

  Ref<GameObject> locked, unlocked, crafted;
  Ref<Text> nameLabel;
  Ref<Image> icon;
  Ref<Image> desaturatedIcon;
  Ref<Image> rarityBadge;
  Ref<GameObject> checkMark;
  Ref<GameObject> glow;
  Ref<Button> selectButton;
  Vector3 selectButtonScale{0.85f, 0.85f, 0.85f};
  Ref<SimpleAnimator> selectPatternAnimation;
  Ref<Button> createButton;
  Ref<GameObject> moreNeeded;
  Ref<SimpleAnimator> patternHighlightIndicator;
  std::array<Ref<Image>, kIngredientSlots> ingredientSvgs;
  std::array<Ref<Text>, kIngredientSlots> ingredientCounts;
  std::array<Ref<SimpleAnimator>, kIngredientSlots> ingredientHighlightIndicators;

  // None hides the row.
  void showPattern(std::shared_ptr<CraftingPattern> pattern, bool highlighted);
  void updateDisplay();
  // The unlocked or the crafted group shows.
  bool isUnlocked() const;
  void selectButtonWasPressed();
  void createButtonWasPressed();

 private:
  void showLocked();
  void showUnlocked();
  void showCrafted();
  void updateRarityBadge();
  void showOnly(const Ref<GameObject>& group);
};

}  // namespace carom
