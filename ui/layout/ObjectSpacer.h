#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace carom {

class GameObject;

// Lays its children out along a line, each verticalSpace lower and horizontalSpace further right
// than the one before, active or not.
class ObjectSpacer : public Component {
 public:
  float verticalSpace = 100.0f;
  float horizontalSpace = 0.0f;
  bool offsetFirstItem = false;
  bool centerItems = false;
  bool destroyOnCreate = false;

  void spaceObjects();
  void placeObject(GameObject& object);
  void clearObjects();
  Vector3 lastItemPosition() const { return lastItemPosition_; }

 protected:
  void awake() override;

 private:
  Vector2 firstPosition() const;
  Vector3 lastItemPosition_;
};

}  // namespace carom
