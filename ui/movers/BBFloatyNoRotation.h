#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace carom {

// Floats its object round its first position on three sine waves (the shared sine table).
class BBFloatyNoRotation : public Component {
 public:
  static constexpr float kPhaseRange = 25.0f;
  static constexpr float kTweak = 0.1f;

  Vector3 speed{1, 1, 1};
  Vector3 magnitude{1, 1, 1};
  Vector3 pos;
  float phase = 0.0f;
  bool randomTweakage = true;
  bool enableSecondaryMovement = true;
  Vector3 position;

  // Off: the motion stops and the object goes to its parent's origin.
  virtual void activateSecondaryMovement(bool isActive);

 protected:
  void start() override;
  void update() override;
  virtual void captureStart() {}
  virtual void tweakStart() {}
  virtual void floatRotation() {}

  static float tweaked(float value);
  static Vector3 tweaked(Vector3 value);
};

// The same with a sway of its angle; off for good on Low quality.
class BBFloaty : public BBFloatyNoRotation {
 public:
  float rotationSpeed = 0.0f;
  float rotationMagnitude = 0.0f;
  bool enableBaseRoation = false;
  float baseRotation = 0.0f;
  bool disableRotation = false;
  float rot = 0.0f;

  void activateSecondaryMovement(bool isActive) override;

 protected:
  void start() override;
  void captureStart() override;
  void tweakStart() override;
  void floatRotation() override;
};

}  // namespace carom
