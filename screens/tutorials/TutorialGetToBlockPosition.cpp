/*
 * Parks its element out of sight until the panel has arrived, then takes the cell's world position
 * from the board and lets the menu turn it into a UI position.
 */
#include "screens/tutorials/TutorialGetToBlockPosition.h"

#include "levels/board/ProceduralLevelFactory.h"
#include "platform/core/Transform.h"
#include "playfield/director/PlaytimeOverseer.h"
#include "ui/panels/MenuController.h"

namespace carom {

void TutorialGetToBlockPosition::panelWillMoveIn() { transform()->setPosition({5000.0f, 5000.0f, 0.0f}); }

void TutorialGetToBlockPosition::panelDidMoveIn() {
  const PlaytimeOverseer* director = PlaytimeOverseer::instance();
  const ProceduralLevelFactory* board = director ? director->levelBuilder() : nullptr;
  MenuController* menu = MenuController::instance();
  // Without a board or a menu the element keeps its parked position.
  if (board == nullptr || menu == nullptr) return;
  transform()->setPosition(menu->uiPositionForWorldPosition(board->worldPosition(xposition, row)));
}

}  // namespace carom
