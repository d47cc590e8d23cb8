/*
 * Keeps the list of worn outfits and applies it in two steps that animation messages can trigger.
 * Adding or removing an outfit only records the change; updateActiveOutfits then shows or hides
 * the props, and equipAnimationOverride sets the weight of the recorded layer. Each step consumes
 * its own mark, the dirty flag or the layer id, so a repeated message does nothing.
 */
#include "playfield/relays/AnimationWumbleActivateObjects.h"

#include <algorithm>

#include "engine/logging/KDebug.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "playfield/relays/RelayTargets.h"

namespace carom {
namespace {

void show(GameObject* prop, bool shown) {
  if (prop != nullptr) prop->setActive(shown);
}

}  // namespace

void AnimationWumbleActivateObjects::awake() {
  addMessageHandler("equipAnimationOverride", &AnimationWumbleActivateObjects::equipAnimationOverride);
  addMessageHandler("updateActiveOutfits", &AnimationWumbleActivateObjects::updateActiveOutfits);
}

void AnimationWumbleActivateObjects::addToCurrentOutfits(CharacterOutfit outfit, const std::string& layerID) {
  currentOutfits.push_back(outfit);
  // Only one layer change can be pending: a second add or remove before equipAnimationOverride
  // replaces this layer and weight.
  animationLayerID = layerID;
  weight = 1;
  isOutfitListDirty = true;
}

void AnimationWumbleActivateObjects::removeOutfit(CharacterOutfit outfit, const std::string& layerID) {
  // Erases one entry only. addToCurrentOutfits does not check for duplicates, so an outfit added
  // twice stays worn until it is removed twice.
  if (const auto found = std::find(currentOutfits.begin(), currentOutfits.end(), outfit); found != currentOutfits.end()) {
    currentOutfits.erase(found);
  }
  // Recorded even when the outfit was not in the list, so the layer's weight still goes to 0.
  animationLayerID = layerID;
  weight = 0;
  isOutfitListDirty = true;
}

void AnimationWumbleActivateObjects::removeAllOutfits() {
  currentOutfits.clear();
  isOutfitListDirty = true;
  // Applied at once, unlike a single removal, which waits for the next updateActiveOutfits.
  updateActiveOutfits();
}

bool AnimationWumbleActivateObjects::wears(CharacterOutfit outfit) const {
  return std::find(currentOutfits.begin(), currentOutfits.end(), outfit) != currentOutfits.end();
}

void AnimationWumbleActivateObjects::updateActiveOutfits() {
  if (!isOutfitListDirty) return;
  show(hammer.get(), wears(CharacterOutfit::Mallet));
  show(sunglasses.get(), wears(CharacterOutfit::Sunglasses));
  const bool traffic = wears(CharacterOutfit::TrafficPerson);
  for (const Ref<GameObject>& piece : trafficOutfitPeices) show(piece.get(), traffic);
  isOutfitListDirty = false;
}

void AnimationWumbleActivateObjects::equipAnimationOverride() {
  if (!animationLayerID) return;
  const std::string layer = *animationLayerID;
  // Consumed before the checks below, so a change that finds no animator is logged and not tried
  // again.
  animationLayerID.reset();
  // An outfit worn without a hand (the sunglasses) changes no layer.
  if (layer.empty()) return;
  Animator* animator = RelayTargets::current().playerCharacterAnimator();
  if (animator == nullptr) {
    KDebug::LogError("[AnimationWumbleActivateObjects] No character animator for the layer " + layer + " on " +
                         gameObject()->name(),
                     gameObject());
    return;
  }
  const int index = animator->getLayerIndex(layer);
  // A negative index means the animator has no such layer, and the change is skipped. The weight
  // is 1 after an add and 0 after a removal.
  if (index >= 0) animator->setLayerWeight(index, static_cast<float>(weight));
}

}  // namespace carom
