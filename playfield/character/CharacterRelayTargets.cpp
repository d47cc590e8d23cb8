/*
 * Registers itself as the relays' target while it lives, and passes their calls to the character's
 * animator or to a hook set from outside.
 */
#include "playfield/character/CharacterRelayTargets.h"

#include "engine/logging/KDebug.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "playfield/character/CharacterAnimator.h"

namespace carom {

void CharacterRelayTargets::awake() { targetsSlot_ = RelayTargets::install(*this); }

// Gives up the slot, so that relays stop reaching this component.
void CharacterRelayTargets::onDestroy() { targetsSlot_.reset(); }

void CharacterRelayTargets::showDocBlockLevelFail() {
  if (!docBlockLevelFail) {
    KDebug::LogWarning("[CharacterRelayTargets] No doc block in the scene to show its level fail", gameObject());
    return;
  }
  docBlockLevelFail();
}

// Null when the character or its animator is gone; callers must check.
Animator* CharacterRelayTargets::playerCharacterAnimator() {
  CharacterAnimator* animator = character.get();
  return animator != nullptr ? animator->animatorController.get() : nullptr;
}

}  // namespace carom
