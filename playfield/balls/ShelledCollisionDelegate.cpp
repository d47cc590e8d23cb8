/*
 * Decides from the block's playfield row whether the shell is closed, and lets that choose the
 * damage, the sound and the art. Turn, row and shuffle notifications lead to updateCoveredState(),
 * which waits out a polymorph before applyCoveredState() compares the row's state with the
 * remembered one. A change plays the hide or reveal animation; the art is refreshed either way.
 * Collisions ask isCovered() directly, so damage follows the row and not the progress of the
 * animation.
 */
#include "playfield/balls/ShelledCollisionDelegate.h"

#include "engine/notifications/NotificationServer.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/vector/VectorImageLibrary.h"
#include "playfield/balls/BallSounds.h"
#include "playfield/blocks/BlockAnimator.h"
#include "playfield/blocks/BlockArt.h"
#include "playfield/blocks/BlockController.h"

namespace carom {

namespace {
constexpr const char* kOpenShellArt = "block_shelled_open";
constexpr const char* kShellNotifications[] = {"turnDidComplete", "rowsRetreatingComplete",
                                               "ShufflePowerupAnimationComplete"};

}  // namespace

// Without a row source the block counts as covered. Row 4 gives a remainder of 0 and is covered;
// row 3 is open.
bool ShelledCollisionDelegate::isCovered() const { return !rowInPlayfield || rowInPlayfield() % 2 == 0; }

bool ShelledCollisionDelegate::handleCollision(const Collision2D* contact) {
  Physics2DBall* ball = contactBall(contact);
  if (ball == nullptr) return false;
  // With no callback set, a ball's contact still counts as handled, but it makes no sound and does
  // no damage.
  if (!hasCallback()) return true;
  if (isCovered()) {
    BallSounds::play("EVENT_Block_Hit_shelled");
    // The closed shell passes fixed flags here, overriding the block's own takeDamageFromBalls and
    // takeDamageFromBombs settings.
    callBack(ball, false, true);
  } else {
    BallSounds::play("EVENT_Block_Hit_shelled_open");
    callBack(ball, takeDamageFromBalls, takeDamageFromBombs);
  }
  return true;
}

void ShelledCollisionDelegate::onEnable() {
  for (const char* name : kShellNotifications) {
    observers_.push_back(NotificationServer::instance().subscribe(
        gameObject(), name, NotificationServer::SimpleAction([this] { updateCoveredState(); })));
  }
  // Each enable starts from the closed state with the limbs hidden, so the check on the next frame
  // animates only if the row turns out to be open.
  showBodyParts(false);
  previousIsCovered_ = true;
  AnimationHelper::playOnNextFrame(this, [this] { updateCoveredState(); });
}

// Emptying the list also keeps a later onEnable() from adding a second set of three subscriptions
// to the first.
void ShelledCollisionDelegate::onDisable() { observers_.clear(); }

void ShelledCollisionDelegate::updateCoveredState() {
  const BlockController* owner = block();
  if (owner && owner->isActivelyPolymorphing) {
    // The row is read after the wait, not now, so a move during the polymorph is taken into
    // account. The wait also ends if the block is no longer found.
    AnimationHelper::playWhenFalse(
        this, [this] { const BlockController* b = block(); return b && b->isActivelyPolymorphing; },
        [this] { applyCoveredState(); });
    return;
  }
  applyCoveredState();
}

void ShelledCollisionDelegate::applyCoveredState() {
  const bool covered = isCovered();
  // More than one notification can arrive for the same row; comparing with the remembered state
  // keeps the animation from replaying.
  if (covered != previousIsCovered_) {
    previousIsCovered_ = covered;
    animate(covered);
  }
  updateSVG();
}

void ShelledCollisionDelegate::showBodyParts(bool shown) {
  if (bodyParts) bodyParts->setActive(shown);
}

void ShelledCollisionDelegate::animate(bool covered) {
  showBodyParts(true);
  const BlockController* owner = block();
  Animator* animator = owner && owner->myBlockAnimator ? owner->myBlockAnimator->blockAnimator.get() : nullptr;
  if (animator) animator->crossFadeInFixedTime(covered ? "Block_Armadilo_Hide" : "Block_Armadilo_Reveal", 0.05f);
  if (covered) {
    AnimationHelper::playAfterDelay(this, 0.08f, [this] { updateSVG(); });
    // The limbs go 0.01 seconds after the closed art is set, so there is no gap in which neither
    // shows.
    AnimationHelper::playAfterDelay(this, 0.09f, [this] { showBodyParts(false); });
  } else {
    AnimationHelper::playAfterDelay(this, 0.05f, [this] { updateSVG(); });
  }
}

void ShelledCollisionDelegate::updateSVG() {
  SpriteRenderer* renderer = sprite();
  if (renderer == nullptr) return;
  const bool covered = isCovered();
  if (covered) {
    if (tilesetForBlock_.empty()) tilesetForBlock_ = BlockArt::spriteFor(BlockType::shelled);
    renderer->sprite = tilesetForBlock_;
  } else {
    // Art assigned beforehand is kept; the library is asked only while this sprite is empty.
    if (uncoveredSVG.empty()) uncoveredSVG = Sprite::fromLibrary(kOpenShellArt);
    renderer->sprite = uncoveredSVG;
  }
  Material& material = renderer->material();
  material.setFloat("_SheenStrength", covered ? kCoveredSheen : 0.0f);
  material.setFloat("_SheenSpeed", kSheenSpeed);
}

}  // namespace carom
