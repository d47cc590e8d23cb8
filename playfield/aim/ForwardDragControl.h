/*
 * Declares the aiming control that the reverse style builds on: a derived control reuses its angle
 * and its launcher lookup and can override the drag steps.
 */
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace carom {

class BallLauncher;

// Aims toward the finger.
class ForwardDragControl : public Component {
 public:
  BallLauncher* ballLauncher = nullptr;
  float lowFrequencyDragValue = 0.75f;

  float angleFromZeroCurrent() const { return angleFromZeroCurrent_; }

  virtual void reset();
  virtual void beginDragAtPosition(Vector2 screenPosition, float rotation);
  virtual bool dragAtPosition(Vector2 screenPosition);
  virtual void dragDidEnd(bool launchBalls);
  // False when the launcher turns the angle down; true when there is no launcher.
  virtual bool setDragAngle(float dragAngle, bool immediate);

 protected:
  void findLauncher();
  float angleFromZeroCurrent_ = 0.0f;

 private:
  bool setAngle(Vector2 screenPosition, bool immediate);
  Vector3 ballScreenPosition_;
};

}  // namespace carom
