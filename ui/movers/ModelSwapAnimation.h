#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace carom {

class GameObject;
class Material;
class MeshRenderer;

// A flip book of frame objects: one frame shown at a time, the next every 1 / fps seconds of game
// time, looping or ending with nothing shown.
class ModelSwapAnimation : public Component {
 public:
  std::vector<Ref<GameObject>> modelsToSwap;
  std::vector<Ref<MeshRenderer>> renderersToSwap;
  float fps = 12.0f;
  bool loops = true;
  int frameIndex = 0;
  Ref<GameObject> currentFrame;
  bool playOnAwake = false;
  std::string frameChangeSoundEvent;

  void startFromInactive();
  // Restarts from frame frameIndex; a rate of 0 or less shows that frame and waits.
  void startAnimation();
  void stopAnimation();
  void stepFrame();
  void moveToFrame(int index);
  void clearFrames();
  void destroyFrames();
  std::shared_ptr<Material> getFirstMaterial() const;
  void setAlphaOnAllFrames(float alpha);
  void changeMaterialOnAllFrames(const std::shared_ptr<Material>& material);

 protected:
  void awake() override;

 private:
  void hideAllAndRewind();
  void showFrame(int index);
  void hideCurrent();
  void collectRenderers();
  Routine flip();

  std::optional<RoutineHandle> running_;
};

}  // namespace carom
