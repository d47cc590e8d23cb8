/*
 * Answers messages by name: awake ties three strings to methods, so changing a string here stops
 * its message from arriving. The particle effect goes to the current BlockWorld at this object's
 * transform, the polymorph's end goes to the owning BlockController, and log text goes to KDebug.
 */
#include "playfield/relays/PlayEffectFromAnimationClip.h"

#include "engine/logging/KDebug.h"
#include "platform/core/GameObject.h"
#include "playfield/blocks/BlockController.h"
#include "playfield/blocks/BlockWorld.h"

namespace carom {

void PlayEffectFromAnimationClip::awake() {
  addMessageHandler("playParticleEventAtSource", &PlayEffectFromAnimationClip::playParticleEventAtSource);
  addMessageHandler("finishPolymorphAnimation", &PlayEffectFromAnimationClip::finishPolymorphAnimation);
  addMessageHandler("debugLog", &PlayEffectFromAnimationClip::debugLog);
}

void PlayEffectFromAnimationClip::playParticleEventAtSource(const std::string& key) {
  BlockWorld::current().playParticleEvent(key, *transform());
}

void PlayEffectFromAnimationClip::finishPolymorphAnimation() {
  // Looked up on first need and kept in the field, so later messages skip the search.
  if (!blockController) blockController = getComponentInParent<BlockController>(true);
  BlockController* block = blockController.get();
  if (block == nullptr) {
    KDebug::LogError("[PlayEffectFromAnimationClip] No block above " + gameObject()->name() +
                         " to finish its polymorph effect",
                     gameObject());
    return;
  }
  block->finishPolymorphBlockEffect();
}

void PlayEffectFromAnimationClip::debugLog(const std::string& message) { KDebug::LogPink(message, gameObject()); }

}  // namespace carom
