/*
 * Flips through frame objects by activating one at a time. startAnimation shows the current frame
 * and starts a routine that calls stepFrame at the frame rate. running_ holds that routine's
 * handle, and each start stops the previous routine first, so that two never step the same index.
 * The alpha and material calls work on a renderer list gathered from the frames when needed.
 */
#include "ui/movers/ModelSwapAnimation.h"

#include "engine/logging/KDebug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "ui/audio/SoundController.h"

namespace carom {

void ModelSwapAnimation::awake() {
  hideAllAndRewind();
  if (playOnAwake) startAnimation();
}

void ModelSwapAnimation::startFromInactive() {
  // Activation comes first because startAnimation launches its routine only on an active, enabled
  // component. If activation runs awake with playOnAwake set, the rewind below cancels that run.
  gameObject()->setActive(true);
  hideAllAndRewind();
  startAnimation();
}

void ModelSwapAnimation::hideAllAndRewind() {
  stopAnimation();
  // Dropping the list makes the next alpha or material call gather it again from the current
  // frames.
  renderersToSwap.clear();
  for (const Ref<GameObject>& frame : modelsToSwap) {
    if (GameObject* shown = frame.get()) shown->setActive(false);
  }
  frameIndex = 0;
}

void ModelSwapAnimation::startAnimation() {
  stopAnimation();
  showFrame(frameIndex);
  if (fps <= 0.0f) {
    KDebug::LogError("[ModelSwapAnimation] " + gameObject()->name() + " has no frame rate; it shows one frame",
                     gameObject());
    return;
  }
  if (isActiveAndEnabled()) running_ = startRoutine(flip());
}

void ModelSwapAnimation::stopAnimation() {
  if (running_) stopRoutine(*running_);
  running_.reset();
}

Routine ModelSwapAnimation::flip() {
  while (true) {
    // The rate is read before each wait, so a change counts from the next wait on; at 12 the wait
    // is about 0.083 s.
    co_await waitForSeconds(1.0f / fps);
    stepFrame();
  }
}

// With three frames, a step from index 2 reaches 3: looping wraps to 0, otherwise the last frame
// is hidden.
void ModelSwapAnimation::stepFrame() {
  if (modelsToSwap.empty()) return;
  ++frameIndex;
  if (frameIndex < static_cast<int>(modelsToSwap.size())) {
    showFrame(frameIndex);
  } else if (loops) {
    frameIndex = 0;
    showFrame(0);
  } else {
    hideCurrent();
  }
}

void ModelSwapAnimation::moveToFrame(int index) {
  frameIndex = index;
  if (index < static_cast<int>(modelsToSwap.size())) {
    showFrame(index);
  } else if (loops) {
    frameIndex = 0;
    showFrame(0);
  } else {
    // Unlike stepFrame, this leaves the frame on show visible and only stops the flipping.
    stopAnimation();
  }
}

void ModelSwapAnimation::hideCurrent() {
  if (GameObject* shown = currentFrame.get()) shown->setActive(false);
}

void ModelSwapAnimation::showFrame(int index) {
  // The bounds are checked before anything is hidden, so an index out of range leaves the shown
  // frame alone and plays no sound.
  if (modelsToSwap.empty() || index < 0 || index >= static_cast<int>(modelsToSwap.size())) return;
  hideCurrent();
  currentFrame = modelsToSwap[static_cast<std::size_t>(index)];
  if (GameObject* shown = currentFrame.get()) shown->setActive(true);
  if (!frameChangeSoundEvent.empty()) SoundController::playSoundEvent(frameChangeSoundEvent);
}

void ModelSwapAnimation::clearFrames() {
  stopAnimation();
  modelsToSwap.clear();
  renderersToSwap.clear();
}

void ModelSwapAnimation::destroyFrames() {
  for (const Ref<GameObject>& frame : modelsToSwap) {
    if (GameObject* doomed = frame.get()) destroy(doomed);
  }
  clearFrames();
}

void ModelSwapAnimation::collectRenderers() {
  // Equal sizes are taken to mean the list is current. When some frame has no renderer the sizes
  // differ, and the list is gathered again on each call.
  if (!renderersToSwap.empty() && renderersToSwap.size() == modelsToSwap.size()) return;
  renderersToSwap.clear();
  for (const Ref<GameObject>& frame : modelsToSwap) {
    GameObject* object = frame.get();
    if (MeshRenderer* renderer = object != nullptr ? object->getComponent<MeshRenderer>() : nullptr) {
      renderersToSwap.emplace_back(renderer);
    }
  }
}

std::shared_ptr<Material> ModelSwapAnimation::getFirstMaterial() const {
  GameObject* first = modelsToSwap.empty() ? nullptr : modelsToSwap.front().get();
  MeshRenderer* renderer = first != nullptr ? first->getComponent<MeshRenderer>() : nullptr;
  return renderer != nullptr ? renderer->sharedMaterial() : nullptr;
}

void ModelSwapAnimation::setAlphaOnAllFrames(float alpha) {
  collectRenderers();
  for (const Ref<MeshRenderer>& frame : renderersToSwap) {
    MeshRenderer* renderer = frame.get();
    // The value goes to the shared material itself, so other renderers holding that material show
    // it too.
    if (renderer != nullptr && renderer->sharedMaterial()) renderer->sharedMaterial()->setFloat("_AlphaLevel", alpha);
  }
}

void ModelSwapAnimation::changeMaterialOnAllFrames(const std::shared_ptr<Material>& material) {
  collectRenderers();
  for (const Ref<MeshRenderer>& frame : renderersToSwap) {
    if (MeshRenderer* renderer = frame.get()) renderer->setSharedMaterial(material);
  }
}

}  // namespace carom
