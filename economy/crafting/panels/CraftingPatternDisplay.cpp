/*
 * Shows one crafting pattern in a grid row and handles its two buttons. showPattern stores the
 * pattern and updateDisplay picks the locked, unlocked or crafted group from the pattern's state,
 * then fills that group. Selecting and crafting go through CraftingController; the row keeps no
 * copy of that state and reads it again on each update. Delayed callbacks capture Refs and the
 * pattern instead of the row, so they do not depend on the row still existing.
 */
#include "economy/crafting/panels/CraftingPatternDisplay.h"

#include <string>

#include "economy/crafting/CraftingController.h"
#include "economy/crafting/panels/CraftingNavigation.h"
#include "economy/crafting/panels/CraftingPatternCreatePanel.h"
#include "engine/logging/KDebug.h"
#include "platform/core/Transform.h"
#include "ui/audio/SoundController.h"
#include "ui/movers/BoingPopper.h"

namespace carom {
namespace {


// Switching on activates the object before restarting its animation; switching off hides it and
// rewinds it to the start.
void pulse(const Ref<SimpleAnimator>& animator, bool on) {
  SimpleAnimator* pulse = animator.get();
  if (pulse == nullptr) return;
  pulse->gameObject()->setActive(on);
  if (on) {
    pulse->restartAnimation(true, nullptr);
  } else {
    pulse->stopAndMoveToFront();
  }
}

}  // namespace

void CraftingPatternDisplay::showPattern(std::shared_ptr<CraftingPattern> pattern, bool highlighted) {
  // A null pattern hides the row but leaves the previous pattern stored.
  if (!pattern) {
    gameObject()->setActive(false);
    return;
  }
  myPattern = std::move(pattern);
  isHighlighted = highlighted;
  updateDisplay();
}

void CraftingPatternDisplay::updateDisplay() {
  updateRarityBadge();
  if (!myPattern) return;
  // A default pattern counts as available even when it is not marked unlocked. A locked row never
  // pulses, whatever its highlight flag says.
  if (!myPattern->isDefault() && !myPattern->isUnlocked()) {
    showLocked();
    pulse(patternHighlightIndicator, false);
  } else {
    if (myPattern->isCrafted()) {
      showCrafted();
    } else {
      showUnlocked();
    }
    pulse(patternHighlightIndicator, isHighlighted);
  }
  // Set again after each update, so a caller that wants no selection animation must clear it
  // before every single update.
  animateSelection = true;
}

bool CraftingPatternDisplay::isUnlocked() const {
  // Reads the visible groups rather than the pattern, so the answer reflects the last update. A
  // crafted pattern counts as unlocked too.
  return (unlocked && unlocked->activeSelf()) || (crafted && crafted->activeSelf());
}

void CraftingPatternDisplay::showOnly(const Ref<GameObject>& group) {
  // Compares addresses, so the argument must be one of the three members itself; a copy of a Ref
  // would match none and hide them all.
  for (const Ref<GameObject>* state : {&locked, &unlocked, &crafted}) setActive(*state, state == &group);
}

void CraftingPatternDisplay::showLocked() {
  showOnly(locked);
  if (Text* name = nameLabel.get()) name->text = "???";
}

void CraftingPatternDisplay::showUnlocked() {
  showOnly(unlocked);
  if (Text* name = nameLabel.get()) name->text = myPattern->localizedName();
  if (Image* image = desaturatedIcon.get()) image->sprite = myPattern->svg();
  const bool ready = CraftingController::hasIngredientsFor(*myPattern);
  setActive(createButton, ready);
  if (Button* create = createButton.get()) create->interactable = ready;
  setActive(moreNeeded, !ready);
  const CraftingController* crafting = CraftingController::instance();
  const CraftingPattern::Recipe& recipe = myPattern->ingredients();
  for (std::size_t slot = 0; slot < kIngredientSlots; ++slot) {
    // Slots past the end of the recipe get no ingredient and are hidden: a recipe of two leaves
    // slot 2 empty.
    const auto ingredient = slot < recipe.size() && crafting ? crafting->ingredientWithID(recipe[slot].first) : nullptr;
    setActive(ingredientSvgs[slot], ingredient != nullptr);
    setActive(ingredientCounts[slot], ingredient != nullptr);
    if (!ingredient) {
      pulse(ingredientHighlightIndicators[slot], false);
      continue;
    }
    if (Image* image = ingredientSvgs[slot].get()) image->sprite = ingredient->svg();
    // Owned amount first, then the amount needed: 3 held of 5 reads "3/5".
    if (Text* count = ingredientCounts[slot].get())
      count->text = std::to_string(ingredient->count()) + "/" + std::to_string(recipe[slot].second);
    const bool highlight = ingredient->count() > 0 && ingredient->highlightDisplay;
    // The flag belongs to the ingredient, not to the row, so showing it once uses it up and the
    // next update switches this pulse off.
    if (highlight) ingredient->highlightDisplay = false;
    pulse(ingredientHighlightIndicators[slot], highlight);
  }
}

void CraftingPatternDisplay::showCrafted() {
  showOnly(crafted);
  if (Text* name = nameLabel.get()) name->text = myPattern->localizedName();
  Image* image = icon.get();
  if (image) image->sprite = myPattern->svg();
  CraftingController* crafting = CraftingController::instance();
  Button* select = selectButton.get();
  if (crafting && crafting->isPatternSelected(myPattern.get())) {
    setActive(glow, true);
    setActive(checkMark, true);
    if (image) image->sprite = myPattern->svgPreparing();
    if (select && select->gameObject()->activeSelf()) {
      const Ref<Image> iconRef = icon;
      const Ref<Button> selectRef = selectButton;
      const std::shared_ptr<CraftingPattern> pattern = myPattern;
      // The preparing sprite shows while the button shrinks; the callback then puts the normal one
      // back and hides the button.
      BoingPopper::boingShrink(select->transform(), 1.15f, 0.25f, [iconRef, selectRef, pattern] {
        if (Image* art = iconRef.get()) art->sprite = pattern->svg();
        if (Button* button = selectRef.get()) button->gameObject()->setActive(false);
      });
    }
    if (SimpleAnimator* animation = selectPatternAnimation.get()) {
      if (animateSelection) {
        animation->restartAnimation(true, nullptr);
      } else {
        animation->moveToEnd();
      }
    }
    SoundController::playSoundEvent("EVENT_Ball_Animal_" + myPattern->soundTypeKey);
    return;
  }
  setActive(glow, false);
  if (GameObject* check = checkMark.get(); check && check->activeSelf()) {
    const Ref<GameObject> checkRef = checkMark;
    BoingPopper::boingShrink(check->transform(), 1.15f, 0.2f, [checkRef] { setActive(checkRef, false); });
  }
  // Runs only if the button was hidden, so refreshing an unselected row does not replay the
  // growth. The scale is reset first because the shrink may have left it small.
  if (select && !select->gameObject()->activeSelf()) {
    select->gameObject()->setActive(true);
    select->transform()->setLocalScale(selectButtonScale);
    BoingPopper::boingGrow(select->transform(), 1.15f, 0.2f);
  }
}

void CraftingPatternDisplay::updateRarityBadge() {
  Image* badge = rarityBadge.get();
  if (badge == nullptr) {
    KDebug::LogError("[CraftingPatternDisplay] Error! Missing a rarity badge UI element to assign the SVG!");
    return;
  }
  const CraftingController* crafting = CraftingController::instance();
  badge->sprite = crafting && myPattern ? crafting->getRarityBadge(myPattern->rarity) : Sprite{};
  // No controller, no pattern or no badge for the rarity all give an empty sprite, which hides the
  // badge.
  badge->gameObject()->setActive(!badge->sprite.empty());
}

void CraftingPatternDisplay::selectButtonWasPressed() {
  if (CraftingController* crafting = CraftingController::instance()) crafting->selectPattern(myPattern);
  // Asks the parents to refresh all rows, so the row selected before can drop its glow and check
  // mark. It is no error if no parent handles the message.
  gameObject()->sendMessageUpwards("updateAllDisplays", {}, SendMessageOptions::DontRequireReceiver);
  animateSelection = true;
}

void CraftingPatternDisplay::createButtonWasPressed() {
  CraftingController* crafting = CraftingController::instance();
  // A failed attempt ends here, so the reveal opens only after the craft has succeeded.
  if (crafting == nullptr || !myPattern || !crafting->tryCraftPattern(*myPattern)) return;
  CraftingNavigation& navigation = CraftingNavigation::current();
  if (navigation.highlightIsShowing()) navigation.hideHighlight();
  CraftingPatternCreatePanel::showPatternGainedAnimation(myPattern->itemID, nullptr);
  animateSelection = true;
}

}  // namespace carom
