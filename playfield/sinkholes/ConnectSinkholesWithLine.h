#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/notifications/NotificationSubscription.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace carom {

class BlockController;
class LineRenderer;
class Transform;

// The curved line from a sinkhole to its exit while the player aims: a cubic curve whose inner
// points stand above or below its ends, bent into a loop beside vertically adjacent blocks and an
// arch over side-by-side ones. It fades in and out by its width, and goes off when the throw ends.
class ConnectSinkholesWithLine : public Component {
 public:
  static constexpr float kAdjacentOffset = 3.25f;
  static constexpr float kWidthTweenSeconds = 0.15f;

  Ref<BlockController> entranceSinkholeBlock;  // found above the line when not set
  Ref<Transform> exitSinkholeTransform;
  Ref<LineRenderer> line;
  float offsetMidpoint = 2.3f;
  std::int32_t lineResolution = 15;
  float lineThickness = 1.25f;
  std::array<Vector3, 4> pos{};

  void generateLine(const BlockController& exitBlock);
  // Forgets the exit and fades the line out.
  void removeLine();
  void regenerateLine();
  void disableLine();

 protected:
  void start() override;
  void onEnable() override;

 private:
  void computeControlPoints(const BlockController& exitBlock);
  void tweenWidthTo(float width);

  AnimationHelper::Handle widthTween_;
  std::vector<NotificationSubscription> observers_;
};

}  // namespace carom
