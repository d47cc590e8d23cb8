/*
 * Moves balls from an entrance block to its exit and counts them against a per-turn limit. The
 * board overload of setExitBlock places the exit and opens the layer; updateBlockStatus makes
 * sprite, symbol, line and idle effects follow exitBlock_, and handleTrigger redirects balls until
 * the count runs out. Closing runs cleanupExitBlock first and updateBlockStatus second, since the
 * latter picks open or closed by whether an exit is left.
 */
#include "playfield/sinkholes/SinkholeCollisionDelegate.h"

#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "levels/board/ProceduralLevelFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "playfield/balls/Physics2DBall.h"
#include "playfield/blocks/BlockAnimator.h"
#include "playfield/blocks/BlockController.h"
#include "playfield/blocks/BlockWorld.h"
#include "playfield/board/SceneBlock.h"
#include "playfield/sinkholes/ConnectSinkholesWithLine.h"
#include "playfield/sinkholes/SinkholeExitCollisionDelegate.h"

namespace carom {

SinkholeCollisionDelegate::SinkholeCollisionDelegate() {
  // Balls pass through a sinkhole; they never wear it down.
  takeDamageFromBalls = false;
  takeDamageFromBombs = false;
}

BlockController* SinkholeCollisionDelegate::exitBlock() const { return exitBlock_.get(); }

void SinkholeCollisionDelegate::setExitBlock(BlockController* exit) { exitBlock_ = exit; }

BlockController* SinkholeCollisionDelegate::entrance() {
  if (!thisBlock) thisBlock = block();
  return thisBlock.get();
}

void SinkholeCollisionDelegate::onEnable() {
  refill();
  auto& bus = NotificationServer::instance();
  observers_.push_back(
      bus.subscribe(gameObject(), "turnDidComplete", NotificationServer::SimpleAction([this] { refill(); })));
  observers_.push_back(
      bus.subscribe(gameObject(), "LevelDidContinue", NotificationServer::SimpleAction([this] { closePortal(); })));
}

void SinkholeCollisionDelegate::onDisable() {
  // Subscriptions go first, so no notification refills or closes a disabled sinkhole.
  observers_.clear();
  if (!BlockController::applicationIsQuitting) cleanupExitBlock();
}

// Restores the count and redraws. The flag is set last because updateBlockStatus clears it when
// there is no exit.
void SinkholeCollisionDelegate::refill() {
  hitsLeftThisTurn = hitsPerTurnBeforeDeactivate;
  updateBlockStatus(activatedSVG);
  activatedSinkHole = true;
}

void SinkholeCollisionDelegate::setExitBlock(ProceduralLevelFactory& board, Vector2i cell) {
  PooledBlock* inserted = board.instantInsertBlockAt(BlockType::sinkHoleExit, 1, cell.y, cell.x, false);
  // dynamic_cast gives null for a null insert as well as for a block that is no SceneBlock, so one
  // check below covers both. On failure an earlier exit and the layer stay as they were.
  const auto* scene = dynamic_cast<SceneBlock*>(inserted);
  BlockController* exit = scene ? scene->controller() : nullptr;
  if (exit == nullptr) {
    KDebug::LogError("[SinkholeCollisionDelegate] No exit block could be placed at " + std::to_string(cell.x) + ", " +
                         std::to_string(cell.y),
                     gameObject());
    return;
  }
  exitBlock_ = exit;
  if (exit->colliderObject) {
    if (auto* exitBehaviour = exit->colliderObject->getComponent<SinkholeExitCollisionDelegate>())
      exitBehaviour->entranceBlock = entrance();
  }
  // There is no early stop: of several systems with "idle" in the name, the last one found is
  // kept.
  for (ParticleSystem* system : exit->gameObject()->getComponentsInChildren<ParticleSystem>(true)) {
    if (system->gameObject()->name().find("idle") != std::string::npos) exitBlockIdleEffects = system;
  }
  moveToLayer(openLayerName);
}

void SinkholeCollisionDelegate::cleanupExitBlock() {
  if (BlockController* exit = exitBlock_.get()) {
    // Cleared before blockDidVanish, so a call that leads back here finds no exit and cannot make
    // it vanish twice.
    exitBlock_ = nullptr;
    exit->blockDidVanish();
  }
  moveToLayer(closedLayerName);
}

void SinkholeCollisionDelegate::closePortal() {
  cleanupExitBlock();
  updateBlockStatus(deactivatedSVG);
}

void SinkholeCollisionDelegate::resetBlock() {
  CollisionDelegate::resetBlock();
  // Comes after the base reset so that the closed art has the last word.
  if (SpriteRenderer* renderer = sprite(); renderer && !deactivatedSVG.empty()) renderer->sprite = deactivatedSVG;
}

void SinkholeCollisionDelegate::moveToLayer(const std::string& layerName) {
  const int layer = LayerMask::nameToLayer(layerName);
  if (layer >= 0) gameObject()->setLayer(layer);
}

void SinkholeCollisionDelegate::showIdleEffects(bool shown) {
  if (idleEffects) idleEffects->gameObject()->setActive(shown);
  if (exitBlockIdleEffects) exitBlockIdleEffects->gameObject()->setActive(shown);
}

void SinkholeCollisionDelegate::playOn(BlockController* block, const char* state) {
  if (block != nullptr && block->myBlockAnimator) block->myBlockAnimator->animateSinkHole(state);
}

// The exit decides the state, not the art: with an exit, passing deactivatedSVG changes the sprite
// alone, while line, symbol, effects and flag still say open. Without one, the art passed in is
// ignored.
void SinkholeCollisionDelegate::updateBlockStatus(const Sprite& art) {
  const bool wasActivated = activatedSinkHole;
  BlockController* self = entrance();
  BlockController* exit = exitBlock_.get();
  SpriteRenderer* renderer = sprite();
  if (exit == nullptr) {
    if (renderer && !deactivatedSVG.empty()) renderer->sprite = deactivatedSVG;
    if (self && self->symbolHolder) self->symbolHolder->setEnabled(false);
    if (blockConnector) blockConnector->removeLine();
    showIdleEffects(false);
    activatedSinkHole = false;
  } else {
    if (renderer && !art.empty()) renderer->sprite = art;
    if (self && self->symbolHolder) {
      self->symbolHolder->setEnabled(true);
      if (exit->symbolHolder) exit->symbolHolder->sprite = self->symbolHolder->sprite;
    }
    if (blockConnector) blockConnector->generateLine(*exit);
    showIdleEffects(true);
    activatedSinkHole = true;
  }
  // Only a change of state animates, so repeated refreshes do not replay it.
  if (wasActivated != activatedSinkHole) {
    playOn(exit, "SinkHole_Close");
    playOn(self, "SinkHole_Close");
  }
}

// With 16 hits and an exit, the first ball is redirected and leaves 15; the sixteenth is
// redirected too, brings the count to 0, and the exit vanishes. A collider without a ball costs no
// hit, while a ball that meets no exit does.
void SinkholeCollisionDelegate::handleTrigger(Collider2D* collider) {
  Physics2DBall* ball = triggerBall(collider);
  if (ball == nullptr) return;
  if (hitsLeftThisTurn <= 0)
    updateBlockStatus(deactivatedSVG);
  else if (exitBlock_)
    ballDidRedirect(*ball);
  if (hasCallback()) {
    if (activatedSinkHole) BlockWorld::current().playSoundEvent("EVENT_Block_Hit_sinkHole");
    callBack(ball, takeDamageFromBalls, takeDamageFromBombs);
  }
  --hitsLeftThisTurn;
  if (hitsLeftThisTurn > 0 && exitBlock_) {
    playOn(entrance(), "SinkHole_Entrance_Hit");
    return;
  }
  cleanupExitBlock();
  updateBlockStatus(deactivatedSVG);
}

// Only the position changes, so the velocity carries over. The body is moved when there is one;
// otherwise the transform moves and the ball keeps its own z.
void SinkholeCollisionDelegate::ballDidRedirect(Physics2DBall& ball) {
  BlockController* exit = exitBlock_.get();
  if (exit == nullptr) return;
  const Vector3 to = exit->transform()->position();
  if (Rigidbody2D* body = ball.body())
    body->setPosition(to.xy());
  else
    ball.transform()->setPosition({to.x, to.y, ball.transform()->position().z});
  playOn(exit, "SinkHole_Exit_Hit");
}

}  // namespace carom
