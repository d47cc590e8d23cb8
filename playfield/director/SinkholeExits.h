#pragma once

#include <vector>

#include "platform/core/Ref.h"

namespace carom {

class BlockController;
class PlaytimeOverseer;
class SinkholePortal;

// The sinkholes that saw a ball launched and moved forward this turn, and their exits: after every
// row move each gets a free cell at random, or closes when the cells run out. A part of the director.
class SinkholeExits {
 public:
  explicit SinkholeExits(PlaytimeOverseer& director) : director_(director) {}
  SinkholeExits(const SinkholeExits&) = delete;
  SinkholeExits& operator=(const SinkholeExits&) = delete;

  // Once per sinkhole.
  void registerSinkhole(BlockController& sinkhole);
  void updateSinkholeExits();
  void closeAllSinkholeExits();
  void clear() { sinkholesOpenedThisTurn_.clear(); }

 private:
  static SinkholePortal* portalOf(const BlockController& sinkhole);

  PlaytimeOverseer& director_;
  std::vector<Ref<BlockController>> sinkholesOpenedThisTurn_;
};

}  // namespace carom
