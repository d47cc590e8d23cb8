#pragma once

#include <vector>

#include "platform/animation/AnimationCurve.h"

namespace carom {

// One way a shuffled block flies: the share of the way covered across and down, by eased time.
struct ShuffleBlockCurveItem {
  AnimationCurve xCurve = AnimationCurve::linear();
  AnimationCurve yCurve = AnimationCurve::linear();
};

// How the shuffler's blocks fly to their new cells: one curve pair drawn per block.
struct BlockShuffleConfig {
  std::vector<ShuffleBlockCurveItem> listOfCurves;
  float timeForEachShuffle = 0.4f;
};

}  // namespace carom
