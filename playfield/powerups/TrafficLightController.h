#pragma once

#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace carom {

// The freeze: a traffic light drives onto the playfield and its boom gate holds one row advance
// back; the rows of the throw after are held too and arrive once the gate has risen. The light's and
// the gate's moves take their scene durations; while either moves, aim input stays off.
class TrafficLightController : public Component {
 public:
  // Settings: how long the light body takes to drive in or out and the gate to lower, and the
  // speed the gate rises at.
  float lightBodyMoveTime = 0.6f;
  float boomGateTime = 0.4f;
  float boomGateReverseSpeed = 1.0f;
  // Scene parts; any may be missing.
  Ref<Transform> boomgate;
  Ref<GameObject> redLight;
  Ref<GameObject> orangeLight;
  Ref<GameObject> greenLight;

  bool isPowerupActive = false;
  int rowAdvanceCountPrevented = 0;
  bool hasActivationStoppedARowAdvance = false;

  void reset();
  void moveTrafficLightsIn();
  // At a turn's end while the freeze runs: the first one lowers the gate, the next lets the rows go.
  void updateProgress();
  void updateRowCountAdvancePrevented(int count) { rowAdvanceCountPrevented = count; }
  // The screen was cleared: nothing to hold.
  void deactivateFreezeEffect();
  void allowRowsToAdvance();
  bool isAnimationRunning() const { return lightBodyMoving_ || gateMoving_; }
  bool gateIsDown() const { return gateIsDown_; }
  bool redLit() const { return red_; }
  bool orangeLit() const { return orange_; }
  bool greenLit() const { return green_; }

 protected:
  void awake() override;
  void onEnable() override { reset(); }
  void onDestroy() override;

 private:
  static constexpr float kLampDelay = 0.2f;
  static constexpr const char* kFreezeLoop = "EVENT_Powerup_Freeze_Loop";

  void lights(bool red, bool orange, bool green);
  void lightDidMoveIn();
  void gateDidLower();
  void boomGateIsNowHiding();
  void lightDidLeave();
  void deployHeldRows();
  bool solidBlocksOnScreen() const;

  bool red_ = false;
  bool orange_ = false;
  bool green_ = false;
  bool lightBodyMoving_ = false;
  bool gateMoving_ = false;
  bool gateIsDown_ = false;
};

}  // namespace carom
