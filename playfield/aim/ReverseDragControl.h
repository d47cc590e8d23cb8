#pragma once

#include "playfield/aim/ForwardDragControl.h"

namespace carom {

class Transform;

// Aims opposite to a pull from where the finger went down, like a slingshot.
class ReverseDragControl : public ForwardDragControl {
 public:
  float minDragDistance = 1.0f;
  Transform* ReverseDragOriginIndicator = nullptr;

  void reset() override;
  void beginDragAtPosition(Vector2 screenPosition, float rotation) override;
  bool dragAtPosition(Vector2 screenPosition) override;
  void dragDidEnd(bool launchBalls) override;
  bool setDragAngle(float dragAngle, bool immediate) override;

  bool originShown() const { return originShown_; }

 private:
  void showOrigin(bool shown);
  Vector3 downPosition_;
  Vector3 dragPosition_;
  bool originShown_ = false;
};

}  // namespace carom
