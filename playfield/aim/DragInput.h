#pragma once

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/boot/SingletonComponent.h"
#include "platform/input/PointerEventData.h"
#include "playfield/aim/AimDeviceInput.h"

namespace carom {

class BallLauncher;
class ForwardDragControl;
class ReverseDragControl;
class TurnDirector;

// The playfield's aim input: turns drags, a stick or a TV remote into a launch angle and releases
// the throw. Registered vetoes keep it from being switched on; a tutorial can lock its state.
class DragInput : public SingletonComponent<DragInput>, public PointerHandler {
 public:
  using StopFunction = std::function<bool()>;
  static constexpr float kDeadZone = 0.05f;
  static constexpr float kControllerDegreesPerSecond = -80.0f;
  static constexpr float kRemoteDegreesPerPixel = 0.04f;
  static constexpr float kRemoteThreshold = 0.5f;

  static void tryEnableDragInput(bool isEnabled);
  static void overrideDragInputForTutorial(bool allowInput);
  static bool isActiveAndWaitingForDragInput();
  // A veto is keyed by its owner: one per owner.
  static void addStopDragEnableFunction(const void* owner, StopFunction function);
  static void removeStopDragEnableFunction(const void* owner);

  static bool UseForwardControlStyle();
  static void setUseForwardControlStyle(bool useForward);

  void enableDragInput(bool isEnabled);
  void beginDragAtPosition(Vector2 screenPosition, bool forceForwardControl, float rotation);
  void dragAtPosition(Vector2 screenPosition, bool forceForwardControl);
  void dragDidEnd(bool forceForwardControl);

  BallLauncher* ballLauncher = nullptr;
  ForwardDragControl* forwardControl = nullptr;
  ReverseDragControl* reverseControl = nullptr;
  AimDeviceInput* deviceInput = nullptr;
  // Stick deflection 0..1 to an aiming speed factor.
  std::function<float(float)> dragAccelerationCurve = [](float deflection) { return deflection; };
  float slowAimingMultiplier = 0.1f;
  // Aim change per frame, in degrees, from which the aim counts as moving; fade times in seconds.
  float aimingSoundFadeThreshold = 1.0f;
  float aimingSoundFadeInTime = 0.1f;
  float aimingSoundFadeOutTime = 0.5f;

  bool doLookForInput() const { return doLookForInput_; }
  bool dragEnded() const { return dragEnded_; }
  // The key of the aiming loop that plays, or empty.
  const std::string& aimingSound() const { return aimingSound_; }
  float angleFromZeroCurrent() const { return angleFromZeroCurrent_; }

  unsigned pointerEvents() const override { return kPointerDown | kPointerUp | kBeginDrag | kDrag | kEndDrag; }
  void onPointerDown(PointerEventData& e) override { beginDragAtPosition(e.position, false, 0.0f); }
  void onBeginDrag(PointerEventData& e) override { beginDragAtPosition(e.position, false, 0.0f); }
  void onDrag(PointerEventData& e) override { dragAtPosition(e.position, false); }
  void onPointerUp(PointerEventData&) override { dragDidEnd(false); }
  void onEndDrag(PointerEventData&) override { dragDidEnd(false); }

 protected:
  void update() override;

 private:
  const AimDeviceInput& device() const { return deviceInput ? *deviceInput : touchOnly_; }
  ForwardDragControl* activeControl(bool forceForwardControl) const;
  void findLauncher();
  void setPointerTarget(bool isTarget);
  void startControllerInput();
  void updateControllerAngle(float updateAmount);
  void updateAppleTvRemoteInput();
  TurnDirector* director();
  void startAimingSound();
  void stopAimingSound();
  void fadeAimingSound();

  std::vector<std::pair<const void*, StopFunction>> stopDragEnableFunctions_;

  AimDeviceInput touchOnly_;
  bool doLookForInput_ = false;
  bool allowInputChange_ = true;
  bool useForwardControl_ = false;
  bool dragEnded_ = true;
  double dragEndedTime_ = 0.0;
  float angleFromZeroCurrent_ = 0.0f;
  float angleFromZeroPrevious_ = -std::numeric_limits<float>::infinity();
  long lastAngleUpdateFrame_ = -1;
  bool usingControllerLastFrame_ = false;
  Vector2 lastAppleTvRemoteInput_;
  std::string aimingSound_;
};

}  // namespace carom
