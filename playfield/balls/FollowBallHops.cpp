#include "playfield/balls/FollowBallHops.h"

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "platform/animation/CurveSegments.h"

namespace carom {

class FollowBallHops::Layout {
 public:
  explicit Layout(const FollowBallHop& hop, bool shared) : source(hop), shared(shared) {
    yOffset.assign(hop.yOffset);
    xScale.assign(hop.xScale);
    yScale.assign(hop.yScale);
  }

  bool lays(const FollowBallHop& hop) const {
    return source.yOffset.keys() == hop.yOffset.keys() && source.xScale.keys() == hop.xScale.keys() &&
           source.yScale.keys() == hop.yScale.keys();
  }

  FollowBallHop source;
  CurveSegments yOffset;
  CurveSegments xScale;
  CurveSegments yScale;
  // Shared layouts live as long as the process, so their address names them in the kept poses.
  bool shared;
};

namespace {

// More distinct hops than this are laid out for their ball alone.
constexpr std::size_t kMaxSharedHops = 16;
constexpr int kKeptPoseBits = 6;

std::vector<std::shared_ptr<FollowBallHops::Layout>>& sharedHops() {
  static std::vector<std::shared_ptr<FollowBallHops::Layout>> hops;
  return hops;
}

struct KeptPose {
  const FollowBallHops::Layout* layout = nullptr;
  std::uint32_t t = 0;
  HopPose pose;
};

std::array<KeptPose, std::size_t{1} << kKeptPoseBits>& keptPoses() {
  static std::array<KeptPose, std::size_t{1} << kKeptPoseBits> poses;
  return poses;
}

}  // namespace

std::shared_ptr<FollowBallHops::Layout> FollowBallHops::layoutOf(const FollowBallHop& hop) {
  auto& hops = sharedHops();
  for (const auto& layout : hops) {
    if (layout->lays(hop)) return layout;
  }
  if (hops.size() >= kMaxSharedHops) return std::make_shared<Layout>(hop, false);
  hops.push_back(std::make_shared<Layout>(hop, true));
  return hops.back();
}

HopPose FollowBallHops::poseAt(Layout& layout, float t) {
  const auto read = [t](CurveSegments& curve, float rest) { return curve.empty() ? rest : curve.evaluate(t); };
  const auto pose = [&] {
    return HopPose{read(layout.yOffset, 0.0f), read(layout.xScale, 1.0f), read(layout.yScale, 1.0f)};
  };
  if (!layout.shared) return pose();
  const auto bits = std::bit_cast<std::uint32_t>(t);
  const auto slot = static_cast<std::size_t>(
      ((bits ^ static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&layout) >> 4)) * 2654435761u) >>
      (32 - kKeptPoseBits));
  KeptPose& kept = keptPoses()[slot];
  if (kept.layout != &layout || kept.t != bits) kept = {&layout, bits, pose()};
  return kept.pose;
}

}  // namespace carom
