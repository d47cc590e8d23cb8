#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/animation/CurveSegments.h"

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
// frame and the balls hop alike: a ball as many frames into the hop as another reads the point the
// other read there (the frames are as long), so each hop keeps the pose of every frame into it.
// Main thread.
class FollowBallHops {
 public:
  class Layout;
  // The layout of the hop, shared by the balls that hop the same.
  static std::shared_ptr<Layout> layoutOf(const FollowBallHop& hop);
  // The pose at point t of the hop, read by a ball `frame` frames into it. A missing curve leaves
  // its part of the pose at rest.
  static HopPose poseAt(Layout& layout, float t, std::uint32_t frame);
};

class FollowBallHops::Layout {
 public:
  Layout(const FollowBallHop& hop, bool shared);
  bool lays(const FollowBallHop& hop) const;

 private:
  friend class FollowBallHops;
  // A minute of frames; a longer hop reuses them from the start.
  static constexpr std::size_t kKeptFrames = 4096;
  struct KeptPose {
    bool held = false;
    std::uint32_t t = 0;
    HopPose pose;
  };

  // Reads the curves, and keeps the pose when the layout is shared.
  HopPose keep(float t, std::size_t slot);

  FollowBallHop source_;
  CurveSegments yOffset_;
  CurveSegments xScale_;
  CurveSegments yScale_;
  bool shared_;
  // By frame into the hop; a frame that reads another point (its frames were longer) replaces it.
  std::vector<KeptPose> kept_;
};

// Inline: each waiting ball reads its pose every frame, and almost always finds it kept.
inline HopPose FollowBallHops::poseAt(Layout& layout, float t, std::uint32_t frame) {
  const std::size_t slot = frame % Layout::kKeptFrames;
  if (slot < layout.kept_.size()) {
    const Layout::KeptPose& kept = layout.kept_[slot];
    if (kept.held && kept.t == std::bit_cast<std::uint32_t>(t)) return kept.pose;
  }
  return layout.keep(t, slot);
}

}  // namespace carom
