/*
 * Carries a dropped treasure from its start to its award. Starting subscribes it to the pause
 * notification and, for the falling kinds, registers it with the director; awarding or destroying
 * it takes it off again. The registered_ flag pairs those two calls, and awarded_ lets the reward
 * go out once. A pause stores the body's velocity and stops its simulation, and a resume puts both
 * back.
 */
#include "playfield/treasures/TreasureItem.h"

#include <any>

#include "engine/logging/KDebug.h"
#include "engine/notifications/NotificationServer.h"
#include "levels/catalogue/LevelObjectiveMode.h"
#include "levels/kinds/BlockTreasure.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "playfield/balls/BallType.h"
#include "playfield/blocks/BlockWorld.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "playfield/director/services/GameScreens.h"
#include "playfield/director/services/PlayerEconomy.h"
#include "playfield/director/services/PlayfieldSound.h"
#include "playfield/powerups/PowerupController.h"

namespace carom {

// Decides whether start registers a treasure with the director. Kinds outside the list, such as
// life and key, are left unregistered but can still be awarded.
bool TreasureItem::isFallingKind(BlockTreasureType type) {
  switch (type) {
    case BlockTreasureType::ball_standard:
    case BlockTreasureType::ball_gold:
    case BlockTreasureType::bomb:
    case BlockTreasureType::megaScope:
    case BlockTreasureType::collectable:
    case BlockTreasureType::gem:
    case BlockTreasureType::pineapple:
      return true;
    default:
      return false;
  }
}

bool TreasureItem::canRegisterForFalling() const { return isFallingKind(treasureType); }

void TreasureItem::start() {
  // The callback captures this, so the subscription is kept in a member and onDestroy ends it
  // before the object goes.
  gameplayPaused_ = NotificationServer::instance().subscribe(
      gameObject(), "GameplayShouldPause", NotificationServer::Action([this](const std::any& payload) {
        const bool* paused = NotificationServer::payloadAs<bool>(payload, "[TreasureItem]");
        if (paused != nullptr) pauseFall(*paused);
      }));
  if (canRegisterForFalling()) registerFallingTreasure();
  // A treasure that starts during a pause has missed the notification, so it asks for the current
  // state once.
  if (const PlaytimeOverseer* director = PlaytimeOverseer::instance(); director && director->IsGameplayPaused())
    pauseFall(true);
}

void TreasureItem::onDestroy() {
  gameplayPaused_.reset();
  // Covers a treasure destroyed without being awarded; after an award registered_ is already false
  // and this does nothing.
  deregisterFallingTreasure();
}

void TreasureItem::registerFallingTreasure() {
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  // Without a director registered_ stays false, so a later call can still register.
  if (director == nullptr || registered_) return;
  registered_ = true;
  director->registerFallingTreasure(*this);
}

void TreasureItem::deregisterFallingTreasure() {
  if (!registered_) return;
  registered_ = false;
  if (PlaytimeOverseer* director = PlaytimeOverseer::instance()) director->turns().deregisterFallingTreasure(*this);
}

Rigidbody2D* TreasureItem::rigidBody() {
  if (!myRigidBody) myRigidBody = Ref<Rigidbody2D>(gameObject()->getComponent<Rigidbody2D>());
  return myRigidBody.get();
}

void TreasureItem::pauseFall(bool paused) {
  Rigidbody2D* body = rigidBody();
  if (body == nullptr) return;
  if (paused) {
    // A second pause must not store again: a body falling at (0, -4) has (0, 0) once paused, and
    // storing that would make it resume from a standstill.
    if (!body->simulated()) return;
    currentVelocity = body->velocity();
    body->setVelocity({});
    body->setSimulated(false);
    return;
  }
  // Ignored on a running body, whose live velocity would otherwise be replaced by an old stored
  // one.
  if (body->simulated()) return;
  body->setSimulated(true);
  body->setVelocity(currentVelocity);
}

void TreasureItem::awardTreasure() {
  if (awarded_) return;
  // Set before anything is handed out, so a repeated call gives no second reward.
  awarded_ = true;
  deregisterFallingTreasure();
  PlaytimeOverseer* director = PlaytimeOverseer::instance();
  const float x = transform()->position().x;
  switch (treasureType) {
    case BlockTreasureType::ball_standard:
      if (director) director->awardNewBall(BallType::standard, x);
      break;
    case BlockTreasureType::ball_gold:
      if (director) director->awardNewBall(BallType::super, x);
      NotificationServer::instance().postNotification("DidCollectSharpBall");
      break;
    case BlockTreasureType::extra_life:
      PlayerEconomy::current().addExtraLife();
      break;
    case BlockTreasureType::bomb:
      if (director) director->queueCallout(PowerupController::calloutTypeForPowerup("bomb"));
      PlayerEconomy::current().grantEarnedPowerup("bomb");
      break;
    case BlockTreasureType::megaScope:
      if (director) director->collectMegascope();
      break;
    case BlockTreasureType::life:
      PlayerEconomy::current().addLife();
      break;
    case BlockTreasureType::key:
      KDebug::LogGreen("Collected Key");
      break;
    case BlockTreasureType::gem:
      if (director) director->objectives().increaseObjectiveCurrentCount(LevelObjectiveMode::gems, 1);
      break;
    // Kinds without a case, such as collectable and pineapple, add nothing here but still get the
    // sound, the particles and the removal below.
    default:
      break;
  }
  PlayfieldSound::current().playSoundEvent("EVENT_Treasure_Pickup_" + BlockTreasure::memberName(treasureType));
  BlockWorld::current().playParticleEvent("TREASURE_HitGround", *transform());
  destroy(gameObject());
}

void TreasureItem::showNote() { GameScreens::current().showPickupNote(treasureType, transform()->position()); }

}  // namespace carom
