/*
 * Keeps the cell a controller is aiming at, moves it by stick pushes and turns it into a world
 * position. reset copies the board in first, since stepping and positioning both measure against
 * that copy.
 */
#include "playfield/powerups/ControllerTargetReticle.h"

#include <algorithm>

namespace carom {

void ControllerTargetReticle::reset(const Board& board) {
  board_ = board;
  cell_ = {0, board.rows / 2};
}

bool ControllerTargetReticle::step(Vector2 stick, float deadzone) {
  // Seven columns give (7 - 1) / 2 = 3, so the column runs from -3 to 3 around the middle one at
  // 0.
  const int halfWidth = (board_.columns - 1) / 2;
  Cell next = cell_;
  if (stick.x < -deadzone) --next.column;
  if (stick.x > deadzone) ++next.column;
  // Up on the stick is up the playfield, toward row 0.
  if (stick.y < -deadzone) ++next.row;
  if (stick.y > deadzone) --next.row;
  next.column = std::clamp(next.column, -halfWidth, halfWidth);
  next.row = std::clamp(next.row, 0, board_.rows);
  // Compared after the clamp, so a push against the edge reports no move.
  const bool moved = next.column != cell_.column || next.row != cell_.row;
  cell_ = next;
  return moved;
}

Vector3 ControllerTargetReticle::worldPosition() const {
  return board_.zeroPosition +
         Vector3{board_.blockSize * static_cast<float>(cell_.column), -board_.blockSize * static_cast<float>(cell_.row),
                 0.0f};
}

}  // namespace carom
