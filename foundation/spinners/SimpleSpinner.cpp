/*
 * Lets SpinSetup prepare axis, speed and pose once in start(), then turns the object by a small
 * step each frame. The renderer and animator getters share one cached lookup and play no part in
 * the turning.
 */
#include "foundation/spinners/SimpleSpinner.h"

#include "foundation/state/GameStateController.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/movers/SpinSetup.h"

namespace carom {

void SimpleSpinner::start() { SpinSetup::firstFrame(transform(), axis, speed, randomAxis, randomSpeed, randomStart); }

void SimpleSpinner::update() {
  if (GameStateController::gameIsPaused || !active) return;
  // Scaled by frame time: speed -10 over a 0.02 second frame at game speed 1 turns -0.2 degrees.
  SpinSetup::turn(transform(), axis, speed * Time::deltaTime() * GameStateController::gameSpeed, spaceSelf);
}

// The separate flag also remembers a failed search, so a missing component is not searched for on
// every call; one added after the first call is not picked up.
template <class T>
T* SimpleSpinner::findOnceAndCache(Ref<T>& cached, bool& looked) {
  if (!looked) {
    looked = true;
    T* found = getComponent<T>();
    cached = found != nullptr ? found : getComponentInChildren<T>(true);
  }
  return cached.get();
}

SpriteRenderer* SimpleSpinner::svgRenderer() { return findOnceAndCache(mySvgRenderer_, svgLooked_); }
MeshRenderer* SimpleSpinner::meshRenderer() { return findOnceAndCache(theMeshRenderer_, meshLooked_); }
Animator* SimpleSpinner::getAnimator() { return findOnceAndCache(theAnimator_, animatorLooked_); }

}  // namespace carom
