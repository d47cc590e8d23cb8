/*
 * Installs the two callbacks through which a level factory reaches the playfield's blocks and
 * sounds.
 */
#include "playfield/board/PlayfieldBoard.h"

#include <memory>

#include "levels/board/ProceduralLevelFactory.h"
#include "playfield/blocks/BlockWorld.h"
#include "playfield/board/SceneBlockTemplate.h"

namespace carom {

void PlayfieldBoard::connect(ProceduralLevelFactory& board) {
  board.blockPool.templateMaker = [](Transform* parent, BlockType kind) {
    return std::make_shared<SceneBlockTemplate>(parent, kind);
  };
  // The world is looked up at each sound, so one made current after connect is used.
  board.playSoundEvent = [](std::string_view key) { BlockWorld::current().playSoundEvent(key); };
}

}  // namespace carom
