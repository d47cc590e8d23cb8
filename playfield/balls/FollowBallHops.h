#pragma once

#include <memory>

#include "platform/animation/AnimationCurve.h"

namespace carom {

// The hop of a waiting ball over one cycle: its height and squash.
struct FollowBallHop {
  AnimationCurve yOffset;
  AnimationCurve xScale;
  AnimationCurve yScale;
};

// Where a hop stands at a point of its cycle.
struct HopPose {
  float yOffset = 0.0f;
  float xScale = 1.0f;
  float yScale = 1.0f;
};

// The hops of the waiting balls, laid out once and shared. Every waiting ball reads its hop every
// frame, the balls hop alike and those that began together read the same point of it, so the poses
// last read are kept for the next ball. Main thread.
class FollowBallHops {
 public:
  class Layout;
  // The layout of the hop, shared by the balls that hop the same.
  static std::shared_ptr<Layout> layoutOf(const FollowBallHop& hop);
  // A missing curve leaves its part of the pose at rest.
  static HopPose poseAt(Layout& layout, float t);
};

}  // namespace carom
