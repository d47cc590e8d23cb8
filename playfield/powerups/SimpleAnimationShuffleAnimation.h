#pragma once

#include <vector>

#include "levels/board/BlockShuffleConfig.h"
#include "platform/core/Component.h"

namespace carom {

// One stop of the character's shuffle dance: how long it lasts and when, within it, the board
// shuffles.
struct ShufflePoint {
  float duration = 0.8f;
  float timeForEffects = 0.4f;
};

// The shuffler: the character dances along a path of points and the board shuffles its active
// blocks once at each; the short path serves a board of 5 blocks or fewer. At the end aim input
// returns and "ShufflePowerupAnimationComplete" is posted.
class SimpleAnimationShuffleAnimation : public Component {
 public:
  static constexpr int kManyBlocks = 5;

  std::vector<ShufflePoint> shufflePoints{{}, {}, {}};
  std::vector<ShufflePoint> singleShufflePoints{{}};
  BlockShuffleConfig animationConfig;

  void initializeAndRun();
  bool isRunning() const { return index_ >= 0; }
  // The path of the dance under way; none before it starts.
  const std::vector<ShufflePoint>* shufflePointsToUse() const { return shufflePointsToUse_; }

 private:
  void startNextPoint();
  void shuffleBoard();
  void finish();

  int index_ = -1;
  const std::vector<ShufflePoint>* shufflePointsToUse_ = nullptr;
};

}  // namespace carom
