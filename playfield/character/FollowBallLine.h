#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/core/Ref.h"

namespace carom {

class FollowBall;
class Physics2DBall;
class Transform;

// The character's line of waiting balls: a pool of follow balls, the line in throw order (other
// kinds, then super balls, then standard balls), and where each stands. The first ball of the
// line leaves first, as the launcher throws super balls before standard ones.
class FollowBallLine {
 public:
  using Factory = std::function<FollowBall*()>;
  static constexpr std::size_t kCapacity = 32;

  // Half the width the line may use, either side of the playfield's centre.
  float maxXExtent = 8.0f;
  // Preferred distance between waiting balls.
  float followBallSpacing = 0.8f;
  float fireworksDelayTime = 0.4f;
  Ref<Transform> followBallAnchorLeft;
  Ref<Transform> followBallAnchorRight;
  // Makes a fresh follow ball under the character when the pool is empty.
  Factory followBallFactory;

  FollowBallLine();

  void addFollowBall(Physics2DBall& ballToMimic, bool layout, bool wandering, float characterX);
  void removeFollowBall(float characterX);
  void sortBalls();
  void layoutBalls(float x);
  void lineUpBalls(float x);
  void clearFollowBalls();
  void prepareFollowsForMove();
  void restoreFollowsAfterMove();
  void animateFollowBalls(bool prepare);
  void restoreBallsOnContinue(float characterX);
  void dropBallsOnDeath();
  // Spreads the line over the whole width, starting on the side away from x.
  void layoutBallsForVictoryLaunch(float x);
  // Fires the line off in order, each ball a gap after the one before.
  void fireWorks();
  // The gap between two victory fireworks for a line of n balls.
  float fireworkGap(std::size_t n) const;
  void cleanUpVictory();

  const std::vector<Ref<FollowBall>>& ballsWhatFollow() const { return ballsWhatFollow_; }
  std::size_t pooledCount() const { return ballPool_.size(); }
  float fireworksDelayTimer() const { return fireworksDelayTimer_; }

 private:
  FollowBall* takeFromPool();
  void returnToPool(FollowBall& ball);
  template <class Step>
  void eachBall(Step step) const;

  std::deque<Ref<FollowBall>> ballPool_;
  std::vector<Ref<FollowBall>> ballsWhatFollow_;
  std::vector<Ref<FollowBall>> sortingList1_;
  std::vector<Ref<FollowBall>> sortingList2_;
  std::vector<Ref<FollowBall>> sortingList3_;
  float fireworksDelayTimer_ = 0.0f;
};

}  // namespace carom
