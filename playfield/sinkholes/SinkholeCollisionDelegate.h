#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/notifications/NotificationSubscription.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "playfield/balls/CollisionDelegate.h"
#include "playfield/balls/SinkholePortal.h"

namespace carom {

class ConnectSinkholesWithLine;
class ParticleSystem;

// A sinkhole's entrance: while it has an exit, a ball that enters leaves at once from the exit,
// keeping its velocity. It lets a number of balls through each turn, then its exit vanishes and it
// stays closed until the next turn. The director hands out the exits after every row move.
class SinkholeCollisionDelegate : public CollisionDelegate, public SinkholePortal {
 public:
  SinkholeCollisionDelegate();

  // Scene data.
  Ref<BlockController> thisBlock;  // found above the behaviour when not set
  Ref<ParticleSystem> idleEffects;
  Ref<ParticleSystem> exitBlockIdleEffects;
  std::int32_t hitsPerTurnBeforeDeactivate = 16;
  Sprite deactivatedSVG;
  Sprite activatedSVG;
  Ref<ConnectSinkholesWithLine> blockConnector;
  std::string openLayerName = "SinkholeOpen";
  std::string closedLayerName = "SinkholeClosed";

  // Run-time state.
  std::int32_t hitsLeftThisTurn = 0;
  bool activatedSinkHole = false;

  BlockController* exitBlock() const;
  void setExitBlock(BlockController* exit);

  void setExitBlock(ProceduralLevelFactory& board, Vector2i cell) override;
  void cleanupExitBlock() override;
  void closePortal() override;
  void resetBlock() override;
  void handleTrigger(Collider2D* collider) override;
  // Puts the ball on the exit, where it flies on as it was flying.
  void ballDidRedirect(Physics2DBall& ball);
  // Shows the entrance open on the art given while it has an exit, else closed.
  void updateBlockStatus(const Sprite& art);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  BlockController* entrance();
  void refill();
  void moveToLayer(const std::string& layerName);
  void showIdleEffects(bool shown);
  static void playOn(BlockController* block, const char* state);

  Ref<BlockController> exitBlock_;
  // While enabled.
  std::vector<NotificationSubscription> observers_;
};

}  // namespace carom
