/*
 * Keeps the waiting balls in a row beside the character and reuses them through a pool. A ball
 * comes from the pool or the factory, joins ballsWhatFollow_, and goes back to the pool when it is
 * removed; the front of the list leaves first. The row grows from the character toward the farther
 * side and closes up when space is short. After a win the balls are spread over the field, sent
 * off one after another by fireWorks, and collected by cleanUpVictory.
 */
#include "playfield/character/FollowBallLine.h"

#include <algorithm>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "playfield/balls/FollowBall.h"
#include "playfield/balls/Physics2DBall.h"

namespace carom {

namespace {
constexpr std::size_t kSortCapacity = 16;
}  // namespace

FollowBallLine::FollowBallLine() {
  ballsWhatFollow_.reserve(kCapacity);
  for (auto* list : {&sortingList1_, &sortingList2_, &sortingList3_}) list->reserve(kSortCapacity);
}

// Passes over balls that have been destroyed but still have a Ref in the list. The step must not
// add or remove list entries, which would upset the loop.
template <class Step>
void FollowBallLine::eachBall(Step step) const {
  for (const Ref<FollowBall>& held : ballsWhatFollow_) {
    if (FollowBall* ball = held.get()) step(*ball);
  }
}

FollowBall* FollowBallLine::takeFromPool() {
  while (!ballPool_.empty()) {
    FollowBall* ball = ballPool_.front().get();
    ballPool_.pop_front();
    // A pooled ball may have been destroyed meanwhile; its empty Ref is dropped and the next one
    // tried.
    if (ball) return ball;
  }
  return followBallFactory ? followBallFactory() : nullptr;
}

void FollowBallLine::returnToPool(FollowBall& ball) {
  ball.prepareForPool();
  ballPool_.emplace_back(&ball);
}

void FollowBallLine::addFollowBall(Physics2DBall& ballToMimic, bool layout, bool wandering, float characterX) {
  FollowBall* ball = takeFromPool();
  if (ball == nullptr) return;
  const float localY = followBallAnchorRight ? followBallAnchorRight->localPosition().y : 0.0f;
  ball->resetToBall(ballToMimic, localY);
  ball->gameObject()->setActive(true);
  ball->wander(wandering);
  ballsWhatFollow_.emplace_back(ball);
  if (!layout) return;
  sortBalls();
  layoutBalls(characterX);
}

void FollowBallLine::removeFollowBall(float characterX) {
  if (ballsWhatFollow_.empty()) return;
  // Copied, because the erase would leave a reference to the front element pointing at another
  // ball.
  const Ref<FollowBall> first = ballsWhatFollow_.front();
  ballsWhatFollow_.erase(ballsWhatFollow_.begin());
  if (FollowBall* ball = first.get()) returnToPool(*ball);
  layoutBalls(characterX);
}

// Groups the balls: other types first, then super, then standard, each group in its old order.
// Standard, super, other becomes other, super, standard. Destroyed balls drop out here.
void FollowBallLine::sortBalls() {
  sortingList1_.clear();
  sortingList2_.clear();
  sortingList3_.clear();
  for (const Ref<FollowBall>& held : ballsWhatFollow_) {
    const FollowBall* ball = held.get();
    if (ball == nullptr) continue;
    if (ball->ballType == BallType::super)
      sortingList2_.push_back(held);
    else if (ball->ballType == BallType::standard)
      sortingList3_.push_back(held);
    else
      sortingList1_.push_back(held);
  }
  ballsWhatFollow_.clear();
  for (const auto* list : {&sortingList1_, &sortingList2_, &sortingList3_})
    ballsWhatFollow_.insert(ballsWhatFollow_.end(), list->begin(), list->end());
}

void FollowBallLine::layoutBalls(float x) {
  const bool growRight = x < 0.0f;
  Transform* anchor = (growRight ? followBallAnchorRight : followBallAnchorLeft).get();
  if (anchor == nullptr || ballsWhatFollow_.empty()) return;
  const float anchorX = anchor->position().x;
  const float room = growRight ? maxXExtent - anchorX : anchorX + maxXExtent;
  // With maxXExtent 8, an anchor at -2 growing right has 10 units of room, so 20 balls stand 0.5
  // apart even if the spacing is 0.8.
  const float step =
      std::min(followBallSpacing, std::max(0.0f, room) / static_cast<float>(ballsWhatFollow_.size()));
  float offset = 0.0f;
  const auto move = std::make_shared<FollowBall::Move>(*anchor);
  eachBall([&](FollowBall& ball) {
    if (ball.wandering()) return;
    ball.getTo(move, {growRight ? offset : -offset, 0.0f, 0.0f});
    offset += step;
  });
}

void FollowBallLine::lineUpBalls(float x) {
  sortBalls();
  // Wandering has to end first, or layoutBalls would pass those balls over.
  eachBall([](FollowBall& ball) { ball.wander(false); });
  layoutBalls(x);
}

void FollowBallLine::clearFollowBalls() {
  // returnToPool adds to the pool and leaves this list alone, so the list is emptied only after
  // the walk.
  eachBall([this](FollowBall& ball) { returnToPool(ball); });
  ballsWhatFollow_.clear();
}

void FollowBallLine::prepareFollowsForMove() {
  eachBall([](FollowBall& ball) { ball.savePosition(); });
}

void FollowBallLine::restoreFollowsAfterMove() {
  eachBall([](FollowBall& ball) { ball.returnToSavedPosition(); });
}

void FollowBallLine::animateFollowBalls(bool prepare) {
  eachBall([prepare](FollowBall& ball) { ball.prepForThrow(prepare); });
}

void FollowBallLine::restoreBallsOnContinue(float characterX) {
  eachBall([](FollowBall& ball) { ball.resetHopAnimation(); });
  // The balls tumbled off the bottom with the character; they come back into line with it.
  lineUpBalls(characterX);
}

void FollowBallLine::dropBallsOnDeath() {
  eachBall([](FollowBall& ball) { ball.removeFollowBallsOnDeath(); });
}

void FollowBallLine::layoutBallsForVictoryLaunch(float x) {
  if (ballsWhatFollow_.empty()) return;
  const bool fromRight = x > 0.0f;
  Transform* anchor = (fromRight ? followBallAnchorRight : followBallAnchorLeft).get();
  if (anchor == nullptr) return;
  const float step = 2.0f * maxXExtent / static_cast<float>(ballsWhatFollow_.size());
  // Starts at the edge opposite x, relative to the anchor: with maxXExtent 8, four balls and the
  // right anchor at 1.5, the offsets are -9.5, -5.5, -1.5 and 2.5, which puts the balls at -8, -4,
  // 0 and 4 from the character.
  float offset = fromRight ? -maxXExtent - anchor->localPosition().x : maxXExtent - anchor->localPosition().x;
  const auto move = std::make_shared<FollowBall::Move>(*anchor);
  eachBall([&](FollowBall& ball) {
    ball.wander(false);
    ball.getTo(move, {offset, 0.0f, 0.0f});
    offset += fromRight ? step : -step;
  });
}

float FollowBallLine::fireworkGap(std::size_t n) const {
  // More balls go off faster, down to half the delay from 50 on: 20 balls use 0.8 of
  // fireworksDelayTime.
  const float m = std::min(0.01f * static_cast<float>(n), 0.5f);
  return fireworksDelayTime * (1.0f - m);
}

void FollowBallLine::fireWorks() {
  fireworksDelayTimer_ = 0.0f;
  const float gap = fireworkGap(ballsWhatFollow_.size());
  eachBall([&](FollowBall& ball) {
    // The timer is the ball's own start delay: zero for the first, one gap more for each that
    // follows.
    ball.fireWorks(fireworksDelayTimer_, maxXExtent);
    fireworksDelayTimer_ += gap;
  });
}

void FollowBallLine::cleanUpVictory() {
  clearFollowBalls();
  fireworksDelayTimer_ = 0.0f;
}

}  // namespace carom
