#pragma once

#include "engine/slots/ServiceSlot.h"
#include "platform/core/Component.h"
#include "playfield/board/BoardBlockWorld.h"
#include "ui/particles/ParticleSourceColours.h"

namespace carom {

class BlockController;
class PlaytimeOverseer;
class PooledBlock;

// The blocks' world while the playfield lives: director reports go to the level director on the
// same object, board questions to its board, sounds to the playfield's sound service, particles to
// the particle controller, which reads a destroyed block's colours through it. It installs
// itself when enabled and takes itself out when disabled, so blocks outside a playfield fall back
// to the neutral world.
class PlayfieldBlockWorld : public Component, public BoardBlockWorld {
 public:
  int damageMultiplierThisTurn() const override;
  void blockWasHit(int amount, BlockController* block) override;
  void blockWasDestroyed(BlockController& block) override;
  void blockDidVanish(BlockController& block) override;
  void incrementBallBounceCount(int count) override;
  int rowsInPlayfield() const override;
  int columnCount() const override;
  int ballsLaunchedThisLevel() const override;
  float characterX() const override;
  Sprite getBlockSymbol() const override;
  void growOozeFrom(BlockController& block) override;
  bool slidersHoldStill() const override;
  void registerSinkhole(BlockController& block) override;
  void countChainExplosion() override;
  void countBombBlockDestroyed() override;
  Component* effectHost() override { return this; }
  void dropTreasure(BlockTreasureType treasure, Transform& at) override;

  void explodeBombBall(BlockBall& ball, BlockController& block) override;

  void playSoundEvent(std::string_view key) override;
  void playLoopingSoundEvent(std::string_view key, std::string_view loopId) override;
  void stopLoopingSoundEvent(std::string_view loopId) override;
  void playParticleEvent(std::string_view key, const Transform& at) override;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  PlaytimeOverseer* overseer() const;
  // The board's entry for a block object, or none when the board does not hold it.
  PooledBlock* pooledBlockFor(const BlockController& block) const;

  // Debris takes the colours of the block it flies from.
  class BlockColours : public ParticleSourceColours {
   public:
    std::vector<Rgba> coloursAt(const Transform& source) override;
  };

  BlockColours blockColours_;
  SlotHandle worldSlot_;
  SlotHandle coloursSlot_;
};

}  // namespace carom
