/*
 * Moves a mallet out to a target and back over one timed track, then calls the completion.
 * initializeAndRun fixes start, end and side once, so a target that moves later is not followed;
 * moveToTime only interpolates between them.
 */
#include "playfield/powerups/SimpleAnimationMalletBlock.h"

#include <utility>

namespace carom {
namespace {

constexpr float kFlippedStartShift = 4.0f;

}  // namespace

void SimpleAnimationMalletBlock::initializeAndRun(const Transform* target, bool isFlipped,
                                                  std::function<void()> completion) {
  start_ = moverTransform ? moverTransform->position() : transform()->position();
  // Without a target the end is the unshifted start, so the mallet still swings out by the
  // offsets.
  end_ = target ? target->position() : start_;
  flip_ = isFlipped ? -1.0f : 1.0f;
  if (isFlipped) start_.x += kFlippedStartShift;
  if (Transform* mallet = moverTransform.get()) {
    Vector3 scale = mallet->localScale();
    scale.x = flip_;
    mallet->setLocalScale(scale);
  }
  running_ = true;
  AnimationHelper::lerpMe(
      this, trackDuration, [this](float t) { moveToTime(t); },
      [this, completion = std::move(completion)] {
        // Cleared before the completion runs, so the completion sees isRunning() as false.
        running_ = false;
        if (Transform* mallet = moverTransform.get()) {
          mallet->setLocalScale({1.0f, 1.0f, 1.0f});
          mallet->setLocalPosition({});
        }
        if (completion) completion();
      });
}

void SimpleAnimationMalletBlock::moveToTime(float t) {
  Transform* mallet = moverTransform.get();
  if (mallet == nullptr) return;
  // Out to the block on the first half and home on the second.
  const float reach = t < 0.5f ? t * 2.0f : (1.0f - t) * 2.0f;
  // Only x and y travel; z stays at the start's. From x 0 to a block at x 4, unflipped with offset
  // 1.5, t 0.25 gives reach 0.5 and x 2.75, and t 0.5 gives x 5.5.
  Vector3 at = start_;
  at.x = start_.x + (end_.x + xOffset * flip_ - start_.x) * reach;
  at.y = start_.y + (end_.y + yOffset - start_.y) * reach;
  mallet->setPosition(at);
}

}  // namespace carom
