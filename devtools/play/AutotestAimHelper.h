#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "playfield/aim/AutotestDragInfo.h"

namespace carom {

class DragInput;
class DottedArrowPointer;
class GameObject;

// Aims the way a finger does, through the playfield's own aim input: it presses where it stands (by
// the launch point) and swings its child marker `aimPoint` around it. Assisted, it sweeps the whole range, reads the
// real path preview at every step, scores each predicted shot and lets go at the best one;
// otherwise it lets go at a random angle. Main thread.
class AutotestAimHelper : public Component {
 public:
  using Completion = std::function<void()>;

  static constexpr float kApproachDelay = 0.1f;
  static constexpr float kApproachSeconds = 0.55f;
  static constexpr float kSweepDelay = 0.6f;
  static constexpr float kSettleSeconds = 0.35f;
  static constexpr float kReleaseDelay = 0.15f;
  static constexpr float kReturnSweepExtra = 0.37f;

  // Scene data.
  Ref<GameObject> aimPoint;
  float rotStart = -85.0f;
  float rotEnd = 85.0f;
  float scanTime = 3.0f;
  bool doubleScan = false;
  // Where it stands at each aim, when set.
  std::function<std::optional<Vector3>()> launchPoint;

  Vector3 destinationPosition;
  bool isAiming = false;
  Completion complete;
  float myAngle = 0.0f;
  bool scanning = true;
  std::vector<AutotestDragInfo> dragInfoList;
  int highestPoints = 0;
  std::optional<AutotestDragInfo> bestShot;

  void beginAim(Completion completion);
  float chooseRandom() const;
  // Keeps the shot when it scores above the best so far; the earliest of equal scores stays.
  void recordShot(AutotestDragInfo shot);

 protected:
  void lateUpdate() override;

 private:
  void approach();
  void sweep();
  void sweepBack();
  void moveToBestShot();
  void moveToAngle(float endAngle, bool withScreenshot);
  void endAim();
  void turnTo(float angle);
  void dragToAimPoint();
  Vector2 aimPointScreen() const;
  void showFingerAt(Vector3 world);
  DragInput* dragInput() const;

  long aimSerial_ = 0;
};

}  // namespace carom
