#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace carom {

class Transform;

// Moves the map's scroll parent along x. This holds what the map itself drives: drag steps, the
// switch that refuses them, the strip's end edges and centring on an object. After every move it
// calls dragDidChange, where the map streams its sections.
class MapScrollInput : public Component {
 public:
  Ref<Transform> dragTarget;
  Ref<Transform> leftMapEdge;
  Ref<Transform> rightMapEdge;
  std::function<void()> dragDidChange;
  bool allowDrag = true;
  // Map units the last drag step moved.
  float scrollSpeed = 0.0f;

  void stopCoasting() { scrollSpeed = 0.0f; }
  // One drag step: the strip moves by dx map units (positive moves it right, showing what lies left).
  void dragBy(float dx);
  // Moves the strip so that the object stands at the view's centre.
  void scrollToCenter(const Transform& centerObject, bool slowScroll, bool cooldownAfterScroll);

 private:
  void moveTarget(float dx);
};

}  // namespace carom
