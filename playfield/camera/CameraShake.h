#pragma once

#include <random>
#include <vector>

#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector.h"

namespace carom {

struct ShakeParams;

// Shakes the camera's object when any component posts "ShakeShake" (a ShakeParams payload) and puts
// it back on "StopShake". The offset is drawn each frame and applied on the fixed steps; the
// shake runs at full size for three quarters of its time and fades out over the last quarter.
// The player can switch shaking off (device preference "KLD_shake_is_on", 1 when absent). The
// offsets come from a sequence of the shake's own: the aim input reads the shaken camera, so they
// must repeat from run to run for a seeded run to play the same.
class CameraShake : public Component {
 public:
  static constexpr const char* kShakePreference = "KLD_shake_is_on";
  static constexpr float kMagnitude = 0.1f;

  static bool isShakeOn();
  static void toggleShake();

  Vector3 shakePosition;
  Vector3 basePosition;
  float shakeWeighting = 1.0f;
  bool doShake = false;

  void shake(const ShakeParams& params);
  void stopShake();

 protected:
  void onEnable() override;
  void onDisable() override;
  void fixedUpdate() override;

 private:
  Routine shakeRoutine(float duration);

  // While enabled.
  std::vector<NotificationSubscription> observers_;
  static constexpr unsigned kOffsetSeed = 20261228u;
  std::minstd_rand offsets_{kOffsetSeed};
};

}  // namespace carom
