#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace carom {

// Shrinks (or sets) its object's scale on a tablet each time it is enabled; elsewhere the scale
// stays as it was when the object was made.
class ScaleOnTablet : public Component {
 public:
  float SetScaleOnTablet = 0.8f;
  bool ScaleIsRelative = true;

 protected:
  void awake() override;
  void onEnable() override;

 private:
  Vector3 originalScale_ = Vector3::one();
  bool remembered_ = false;
};

}  // namespace carom
