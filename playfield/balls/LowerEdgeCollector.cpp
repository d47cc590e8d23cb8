/*
 * Sorts what hits the collider by its components: a treasure is awarded, a bomb ball explodes, and
 * the rest goes to the launcher for its pool. The tests run in that order and each match ends the
 * handling.
 */
#include "playfield/balls/LowerEdgeCollector.h"

#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/physics/Collision2D.h"
#include "playfield/balls/BallLauncher.h"
#include "playfield/balls/BombThrower.h"
#include "playfield/balls/Physics2DBall.h"
#include "playfield/treasures/TreasureItem.h"

namespace carom {

void LowerEdgeCollector::awake() {
  if (myLauncher == nullptr) myLauncher = findObjectOfType<BallLauncher>();
}

void LowerEdgeCollector::onCollisionEnter2D(const Collision2D& collision) {
  GameObject* other = collision.gameObject();
  if (other == nullptr) return;
  if (TreasureItem* treasure = other->getComponent<TreasureItem>()) {
    treasure->awardTreasure();
    treasure->showNote();
    return;
  }
  Physics2DBall* ball = other->getComponent<Physics2DBall>();
  if (ball && ball->ballType() == BallType::bomb) {
    if (thrower == nullptr) thrower = findObjectOfType<BombThrower>();
    if (thrower) thrower->explodeBombBall(ball, ball->transform());
    return;
  }
  // Looked up again here because awake may have found no launcher yet; without one the collision
  // is ignored.
  if (myLauncher == nullptr) myLauncher = findObjectOfType<BallLauncher>();
  if (myLauncher) myLauncher->returnToPool(collision);
}

}  // namespace carom
