/*
 * Turns the nodes of a predicted path into scored bounces. processNode reads a node's hit, sorts
 * it into block, floor or wall, scores it and appends it, and its result tells the caller whether
 * to go on to the next node. The floor is not appended but trims the end of the list, so the sums
 * in points and distance are final only once the walk has ended.
 */
#include "playfield/aim/AutotestDragInfo.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "playfield/aim/BallPathNode.h"
#include "playfield/balls/CollisionDelegate.h"
#include "playfield/balls/LowerEdgeCollector.h"
#include "playfield/balls/WallCollider.h"
#include "playfield/blocks/BlockController.h"
#include "playfield/blocks/BlockLayout.h"

namespace carom {

namespace {

// Only the object's name is lowered, so the constant must stay in lower case. The size check comes
// first because std::equal would otherwise read past the constant for a longer name.
bool namedUpperEdge(const std::string& name) {
  constexpr std::string_view kUpperEdge = "upperedge";
  return name.size() == kUpperEdge.size() &&
         std::equal(name.begin(), name.end(), kUpperEdge.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

}  // namespace

void AutotestBounceInfo::calculatePoints() {
  const BlockController* block = hitBlock.get();
  if (block == nullptr || !canDamage) {
    // A block that is gone or takes no damage scores 0 here, as its hit position is not the top
    // wall.
    points = hitPosition == AutotestBounceHitPosition::topWall ? 1 : 0;
    return;
  }
  int value = block->currentHitPoints;
  if (row == 6)
    value *= 2;
  else if (row == 7)
    value *= 250;
  else if (row > 7)
    value = 0;
  // The factors stack: 5 hit points in row 6 make 10, and 20 for ooze. A boom block with 5 in row
  // 3 makes 5 + 2 = 7, the half being rounded down.
  if (blockType == BlockType::ooze) value *= 2;
  if (BlockKinds::isBoomBlock(blockType)) value += value / 2;
  points = value;
}

bool AutotestDragInfo::processNode(BallPathNode* node) {
  if (node == nullptr) return false;
  const RaycastHit2D& hit = node->hit();
  // A path that ends on no collider is not pruned, so its trailing wall bounces stay in the list.
  if (hit.collider == nullptr) return false;
  GameObject* object = hit.collider->gameObject();
  AutotestBounceInfo bounce;
  if (BlockController* block = BlockController::findBlockController(object)) {
    bounce.hitBlock = block;
    bounce.blockType = block->blockType;
    if (const BlockLayout* layout = block->layout()) {
      bounce.row = layout->rowInPlayfield;
      bounce.column = layout->liveColumn();
    }
    // Without a relay on the struck object itself, canDamage keeps its default of true.
    if (const CollisionDelegate* relay = object->getComponent<CollisionDelegate>())
      bounce.canDamage = relay->takeDamageFromBalls;
    // The normal points away from the struck face, so an upward one means the top. Only a y of
    // exactly 0 counts as a side; a slanted face is top or bottom.
    bounce.hitPosition = hit.normal.y > 0.0f   ? AutotestBounceHitPosition::blockTop
                         : hit.normal.y < 0.0f ? AutotestBounceHitPosition::blockBottom
                                               : AutotestBounceHitPosition::blockSide;
  } else if (object->getComponentInParent<LowerEdgeCollector>() != nullptr) {
    bounce.hitPosition = AutotestBounceHitPosition::floor;
  } else if (const WallCollider* wall = object->getComponentInParent<WallCollider>()) {
    bounce.hitPosition = namedUpperEdge(wall->gameObject()->name()) ? AutotestBounceHitPosition::topWall
                                                                    : AutotestBounceHitPosition::sideWall;
  }
  // Block, side wall, floor leaves just the block, and the floor segment's length is not counted.
  if (bounce.hitPosition == AutotestBounceHitPosition::floor) {
    pruneFromFloor();
    return false;
  }
  bounce.length = node->nodeDistance();
  bounce.calculatePoints();
  // A collider that is neither block, floor nor wall is still recorded, as unknown with 0 points.
  bounces.push_back(bounce);
  return true;
}

void AutotestDragInfo::pruneFromFloor() {
  while (!bounces.empty() && !bounces.back().hitBlock) bounces.pop_back();
}

int AutotestDragInfo::points() const {
  int total = 0;
  for (const AutotestBounceInfo& bounce : bounces) total += bounce.points;
  return total;
}

float AutotestDragInfo::distance() const {
  float total = 0.0f;
  for (const AutotestBounceInfo& bounce : bounces) total += bounce.length;
  return total;
}

}  // namespace carom
