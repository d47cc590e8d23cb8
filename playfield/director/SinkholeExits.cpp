/*
 * Gives each registered sinkhole a random free cell as its exit once the rows have moved, and
 * closes the portal of those left without one. Sinkholes are collected during a turn, and
 * updateSinkholeExits() uses up the list, so a sinkhole must be registered again to get another
 * exit. Closing all exits leaves the list as it is.
 */
#include "playfield/director/SinkholeExits.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/logging/KDebug.h"
#include "engine/random/KuldraRandom.h"
#include "platform/core/GameObject.h"
#include "playfield/balls/CollisionDelegate.h"
#include "playfield/balls/SinkholePortal.h"
#include "playfield/blocks/BlockController.h"
#include "playfield/director/PlaytimeOverseer.h"

namespace carom {

// Null for a block of another type, one without a collider object, or one whose delegate is not a
// portal.
SinkholePortal* SinkholeExits::portalOf(const BlockController& sinkhole) {
  if (sinkhole.blockType != BlockType::sinkHole || !sinkhole.colliderObject) return nullptr;
  return dynamic_cast<SinkholePortal*>(sinkhole.colliderObject->getComponent<CollisionDelegate>());
}

void SinkholeExits::registerSinkhole(BlockController& sinkhole) {
  const auto same = [&sinkhole](const Ref<BlockController>& held) { return held.get() == &sinkhole; };
  if (std::none_of(sinkholesOpenedThisTurn_.begin(), sinkholesOpenedThisTurn_.end(), same))
    sinkholesOpenedThisTurn_.emplace_back(&sinkhole);
}

void SinkholeExits::updateSinkholeExits() {
  // Entries without a portal go first, which lets the loops below use portalOf() without a null
  // check.
  std::erase_if(sinkholesOpenedThisTurn_,
                [](const Ref<BlockController>& held) { return !held || portalOf(*held) == nullptr; });
  for (const Ref<BlockController>& held : sinkholesOpenedThisTurn_) portalOf(*held)->cleanupExitBlock();
  std::vector<Vector2i> spots = director_.allEmptySpots();
  ProceduralLevelFactory* board = director_.levelBuilder();
  // Without a board every active sinkhole takes the closing branch, so *board is not reached.
  if (board == nullptr) spots.clear();
  if (spots.size() < sinkholesOpenedThisTurn_.size()) {
    KDebug::LogError("There were not enough empty spots for all the sinkhole exits on map/level " +
                     director_.levelMap() + " / " + std::to_string(director_.levelNumber()) +
                     ".\nThere were " + std::to_string(sinkholesOpenedThisTurn_.size()) +
                     " sinkholes needing an exit and " + std::to_string(spots.size()) + " empty spots available.");
  }
  std::vector<Ref<BlockController>> order = std::move(sinkholesOpenedThisTurn_);
  sinkholesOpenedThisTurn_.clear();
  // Shuffled so that chance decides who misses out: with three active sinkholes and two cells, the
  // last in this order is closed. Range() has to exclude its upper bound here and in the pick
  // below.
  for (std::size_t i = order.size(); i > 1; --i)
    std::swap(order[i - 1], order[static_cast<std::size_t>(KuldraRandom::Range(0, static_cast<std::int32_t>(i)))]);
  for (const Ref<BlockController>& held : order) {
    BlockController& sinkhole = *held;
    if (!sinkhole.gameObject()->activeInHierarchy()) {
      KDebug::LogOrange("[PlaytimeOverseer] updateSinkholeExits() " + sinkhole.gameObject()->name() +
                        " is inactive after final advance so no need to add exits");
      continue;
    }
    SinkholePortal* portal = portalOf(sinkhole);
    if (spots.empty()) {
      portal->closePortal();
      continue;
    }
    const auto pick = spots.begin() + KuldraRandom::Range(0, static_cast<std::int32_t>(spots.size()));
    portal->setExitBlock(*board, *pick);
    // A used cell leaves the list, so no two sinkholes share an exit.
    spots.erase(pick);
  }
}

void SinkholeExits::closeAllSinkholeExits() {
  for (const Ref<BlockController>& held : sinkholesOpenedThisTurn_) {
    if (SinkholePortal* portal = held ? portalOf(*held) : nullptr) portal->closePortal();
  }
}

}  // namespace carom
