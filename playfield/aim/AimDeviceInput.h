#pragma once

#include "platform/core/Vector.h"

namespace carom {

enum class RemoteTouchPhase { none, began, moved, ended };

// What the aim input reads from controllers and the TV remote in a frame. The controller layer
// supplies the live one; the default is a touch-only device.
class AimDeviceInput {
 public:
  virtual ~AimDeviceInput() = default;
  virtual bool lastInputIsTouchOrMouse() const { return true; }
  virtual bool activeDeviceIsTvRemote() const { return false; }
  virtual float navigateX() const { return 0.0f; }
  virtual bool firePressedThisFrame() const { return false; }
  virtual bool slowAimingHeld() const { return false; }
  virtual RemoteTouchPhase remoteTouchPhase() const { return RemoteTouchPhase::none; }
  virtual Vector2 remoteTouchPosition() const { return {}; }
};

}  // namespace carom
