#pragma once

namespace carom {

class ProceduralLevelFactory;

// Hands a board factory what it asks of the playfield: a scene block template for each kind of its
// pool's template library, and the blocks' world for its sounds.
struct PlayfieldBoard {
  static void connect(ProceduralLevelFactory& board);
};

}  // namespace carom
