/*
 * Ends a thrown bomb's flight: the launcher is told, sound and particles play, and a delayed call
 * damages the blocks around the impact point.
 */
#include "playfield/balls/BombThrower.h"

#include "engine/random/KuldraRandom.h"
#include "engine/scheduling/AnimationHelper.h"
#include "platform/core/Transform.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/balls/BallSounds.h"
#include "playfield/balls/Physics2DBall.h"
#include "playfield/blocks/BlockController.h"
#include "playfield/blocks/BlockExplosions.h"
#include "playfield/blocks/BlockWorld.h"

namespace carom {
namespace {

// Upper limit on the colliders one blast takes in.
constexpr std::size_t kMaxBlastColliders = 64;

}  // namespace

void BombThrower::explodeBombBall(Physics2DBall* theBall, Transform* hitTransform) {
  if (theBall == nullptr) return;
  if (BallLauncher* launcher = theBall->launcher()) launcher->bombBallDidExplode(theBall);
  BallSounds::play("EVENT_Bomb_Explode");
  Vector3 grounded = theBall->transform()->position();
  // The explosion plays at the ball's place, so the ball is first brought to depth 0.
  grounded.z = 0.0f;
  theBall->transform()->setPosition(grounded);
  BlockWorld::current().playParticleEvent("BLOCK_bomb_explosion_large", *theBall->transform());
  // The hit block may be pooled and moved before the blast, so its place is taken now.
  const Vector3 at = hitTransform ? hitTransform->position() : grounded;
  AnimationHelper::playAfterDelay(this, kBlastDelay, [this, at] { blastBlocksAround(at); });
  show(false);
  // The first bomb after a reset gets the voice line for certain, 2 s later; each one after it has
  // about an even chance.
  if (!hasPlayedVoiceOver_ || KuldraRandom::value() > 0.5f) {
    hasPlayedVoiceOver_ = true;
    AnimationHelper::playAfterDelay(this, 2.0f, [] { BallSounds::play("VO_Bomb"); });
  }
}

void BombThrower::blastBlocksAround(Vector3 at) {
  for (BlockController* block :
       BlockExplosions::blocksInBox({at.x, at.y}, {bombRadius, bombRadius}, bombLayerMask, kMaxBlastColliders)) {
    block->bombDamage(true, kSecondaryExplosion);
  }
}

// Only hiding has an effect; passing true changes nothing.
void BombThrower::show(bool shown) {
  if (!shown) BallSounds::stopLooping("EVENT_Aiming_Bomb");
}

}  // namespace carom
