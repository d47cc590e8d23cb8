/*
 * Builds the layouts that waiting balls read their hop poses from. layoutOf finds a layout by
 * comparing curve keys, so balls with equal hops get the same one, and poseAt falls back to keep
 * when a frame's pose isn't stored yet or belongs to another point.
 */
#include "playfield/balls/FollowBallHops.h"

#include <algorithm>

namespace carom {

namespace {

// More distinct hops than this are laid out for their ball alone.
constexpr std::size_t kMaxSharedHops = 16;

std::vector<std::shared_ptr<FollowBallHops::Layout>>& sharedHops() {
  static std::vector<std::shared_ptr<FollowBallHops::Layout>> hops;
  return hops;
}

}  // namespace

FollowBallHops::Layout::Layout(const FollowBallHop& hop, bool shared) : source_(hop), shared_(shared) {
  yOffset_.assign(hop.yOffset);
  xScale_.assign(hop.xScale);
  yScale_.assign(hop.yScale);
}

bool FollowBallHops::Layout::lays(const FollowBallHop& hop) const {
  return source_.yOffset.keys() == hop.yOffset.keys() && source_.xScale.keys() == hop.xScale.keys() &&
         source_.yScale.keys() == hop.yScale.keys();
}

HopPose FollowBallHops::Layout::keep(float t, std::size_t slot) {
  const auto read = [t](CurveSegments& curve, float rest) { return curve.empty() ? rest : curve.evaluate(t); };
  const HopPose pose{read(yOffset_, 0.0f), read(xScale_, 1.0f), read(yScale_, 1.0f)};
  if (!shared_) return pose;
  // Grows in powers of two: slot 8 needs 9 entries and gets 16, up to kKeptFrames. New entries
  // start with held false, so poseAt doesn't take them for poses.
  if (slot >= kept_.size()) kept_.resize(std::min(kKeptFrames, std::bit_ceil(slot + 1)));
  kept_[slot] = {true, std::bit_cast<std::uint32_t>(t), pose};
  return pose;
}

std::shared_ptr<FollowBallHops::Layout> FollowBallHops::layoutOf(const FollowBallHop& hop) {
  auto& hops = sharedHops();
  for (const auto& layout : hops) {
    if (layout->lays(hop)) return layout;
  }
  if (hops.size() >= kMaxSharedHops) return std::make_shared<Layout>(hop, false);
  hops.push_back(std::make_shared<Layout>(hop, true));
  return hops.back();
}

}  // namespace carom
