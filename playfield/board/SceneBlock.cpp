/*
 * Lets the board handle a scene object as a pooled block, splitting the work between its
 * BlockLayout and its BlockController. Cell data lives twice, in the board's fields and in the
 * layout: pushed() copies it out, the layout works on it, and pull() copies the result back. Type,
 * treasure, angle and hit points aren't copied but read from and written to the controller
 * directly. Both references are resolved on each use, and once the object has gone, reads give
 * neutral values such as none, 0 or null.
 */
#include "playfield/board/SceneBlock.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "playfield/blocks/BlockController.h"
#include "playfield/blocks/BlockLayout.h"
#include "playfield/blocks/BlockWorld.h"

namespace carom {

// Null input is fine, since the cast passes it through as null. A scene block whose object has
// gone gives null as well.
BlockController* SceneBlock::controllerOf(const PooledBlock* block) {
  const auto* scene = dynamic_cast<const SceneBlock*>(block);
  return scene != nullptr ? scene->controller() : nullptr;
}

SceneBlock::SceneBlock(BlockController& controller)
    : controller_(&controller), layout_(controller.gameObject()->getComponent<BlockLayout>()) {}

// Returns the layout already brought up to date, or null, so a caller can push and test in one
// step. The board's values win: a change made to these layout fields outside a push and pull pair
// is overwritten by the next push.
BlockLayout* SceneBlock::pushed() {
  BlockLayout* layout = layout_.get();
  if (layout == nullptr) return nullptr;
  // Goes one way only; pull() doesn't read the type back. It is the pooled type, which is separate
  // from the controller's current type.
  layout->blockType = pooledType();
  layout->rowInPlayfield = rowInPlayfield;
  layout->columnSpawnedIn = columnSpawnedIn;
  layout->rowIndex = rowIndex;
  layout->blockIsActive = blockIsActive();
  layout->advanceMultiplier = advanceMultiplier;
  layout->hasAdvancedOnce = hasAdvancedOnce;
  return layout;
}

// Must follow a push. Without one, older layout values would overwrite what the board has set
// since, for instance a new rowInPlayfield.
void SceneBlock::pull() {
  const BlockLayout* layout = layout_.get();
  if (layout == nullptr) return;
  rowInPlayfield = layout->rowInPlayfield;
  columnSpawnedIn = layout->columnSpawnedIn;
  rowIndex = layout->rowIndex;
  // The active mark is the one copied field that goes through a setter, matching the
  // blockIsActive() read in pushed().
  setBlockIsActive(layout->blockIsActive);
  advanceMultiplier = layout->advanceMultiplier;
  hasAdvancedOnce = layout->hasAdvancedOnce;
}

void SceneBlock::appearAtColumn(std::int32_t column, bool overrideAdvancedOnce, bool isEffectPlacement) {
  // The layout may change the cell, row or advance marks while placing the block, so the board
  // reads them back straight after.
  if (BlockLayout* layout = pushed()) layout->appearAtColumn(column, overrideAdvancedOnce, isEffectPlacement);
  pull();
}

void SceneBlock::prepareAdvance(float spacing, Vector3 zeroPosition) {
  if (BlockLayout* layout = pushed()) layout->prepareAdvance(spacing, zeroPosition);
  pull();
}

void SceneBlock::prepareRetreat(float spacing, Vector3 zeroPosition) {
  if (BlockLayout* layout = pushed()) layout->prepareRetreat(spacing, zeroPosition);
  pull();
}

// Only passes on the progress of a move that prepareAdvance or prepareRetreat has set up. No
// fields are copied, so the board's cell data stays unchanged until blockDidAdvance closes the
// move.
void SceneBlock::advance(float lerpValue) {
  if (BlockLayout* layout = layout_.get()) layout->advance(lerpValue);
}

void SceneBlock::blockDidAdvance(std::int32_t direction) {
  // The direction goes on to the layout, and the pull brings the fields it leaves behind back to
  // the board.
  if (BlockLayout* layout = pushed()) layout->finishAdvancePart2(direction);
  pull();
}

void SceneBlock::advanceOntoPlayer(float advanceTime, std::function<void()> playerDeath) {
  // The callback is handed over to the layout. If the layout has gone, it is dropped without being
  // called.
  if (BlockLayout* layout = layout_.get()) layout->advanceOntoPlayer(advanceTime, std::move(playerDeath));
}

// Reads the live type from the controller, not the pooled type that pushed() sends to the layout.
BlockType SceneBlock::currentType() const {
  const BlockController* controller = controller_.get();
  return controller != nullptr ? controller->blockType : BlockType::none;
}

BlockType SceneBlock::secondaryBlockType() const {
  const BlockController* controller = controller_.get();
  return controller != nullptr ? controller->secondaryBlockType : BlockType::none;
}

void SceneBlock::setSecondaryBlockType(BlockType type) {
  if (BlockController* controller = controller_.get()) controller->changeSecondaryType(type);
}

void SceneBlock::setBlockType(BlockType theType, BlockType secondaryType) {
  if (BlockController* controller = controller_.get()) controller->setBlockType(theType, secondaryType);
}

BlockTreasureType SceneBlock::treasure() const {
  const BlockController* controller = controller_.get();
  return controller != nullptr ? controller->treasureType() : BlockTreasureType::none;
}

void SceneBlock::setTreasure(BlockTreasureType treasureType) {
  if (BlockController* controller = controller_.get()) controller->setTreasure(treasureType);
}

void SceneBlock::setBlockAngle(bool random, float angle, bool secondary) {
  if (BlockController* controller = controller_.get()) controller->setBlockAngle(random, angle, secondary);
}

void SceneBlock::moveToNextRotation() {
  if (BlockController* controller = controller_.get()) controller->moveToNextRotation();
}

std::int32_t SceneBlock::currentHitPoints() const {
  const BlockController* controller = controller_.get();
  // A block whose object has gone reads as having no hit points left, the same as one brought down
  // to 0.
  return controller != nullptr ? controller->currentHitPoints : 0;
}

void SceneBlock::setHitPoints(std::int32_t hitPoints) {
  if (BlockController* controller = controller_.get()) controller->setHitPoints(hitPoints);
}

std::int32_t SceneBlock::startingHitPoints() const {
  const BlockController* controller = controller_.get();
  return controller != nullptr ? controller->startingHitPoints : 0;
}

float SceneBlock::secondaryBlockAngle() const {
  const BlockController* controller = controller_.get();
  return controller != nullptr ? controller->secondaryBlockAngle : 0.0f;
}

void SceneBlock::uncaptureBalls(bool blockDestroyed, bool immediate) {
  if (BlockController* controller = controller_.get()) controller->uncaptureBalls(blockDestroyed, immediate);
}

void SceneBlock::setToFall() {
  if (BlockController* controller = controller_.get()) controller->setToFall();
}

void SceneBlock::resetBlock() {
  if (BlockController* controller = controller_.get()) controller->resetBlock();
}

// Concerns the game object's own switch, a different thing from the blockIsActive mark that is
// exchanged with the layout.
bool SceneBlock::objectActive() const {
  const BlockController* controller = controller_.get();
  return controller != nullptr && controller->gameObject()->activeSelf();
}

void SceneBlock::setObjectActive(bool active) {
  if (BlockController* controller = controller_.get()) controller->gameObject()->setActive(active);
}

void SceneBlock::showDisplayCountLabelIfRelevant(bool doShow) {
  if (BlockController* controller = controller_.get()) controller->showDisplayCountLabelIfRelevant(doShow);
}

Vector3 SceneBlock::worldPosition() const {
  const BlockController* controller = controller_.get();
  // A missing object reads as the origin, which can't be told apart from a block that really
  // stands there.
  return controller != nullptr ? controller->transform()->position() : Vector3();
}

void SceneBlock::setWorldPosition(Vector3 position) {
  // The board sets a block's cell before it puts the block there: the layout learns the cell too,
  // so a block inserted between row moves knows where it stands.
  pushed();
  if (BlockController* controller = controller_.get()) controller->transform()->setPosition(position);
}

// Both marks have to change together, because isBusy() joins them with "or": clearing just one
// would leave the block busy.
void SceneBlock::setCurrentlySpawning(bool spawning) {
  PooledBlock::setCurrentlySpawning(spawning);
  if (BlockController* controller = controller_.get()) controller->isCurrentlySpawning = spawning;
}

bool SceneBlock::isBusy() const {
  const BlockController* controller = controller_.get();
  // The controller's marks can be set without the board's call, so they are checked besides the
  // base answer. Polymorphing is known only to the controller.
  return PooledBlock::isBusy() ||
         (controller != nullptr && (controller->isCurrentlySpawning || controller->isActivelyPolymorphing));
}

std::int32_t SceneBlock::liveColumn() const {
  const BlockWorld& world = BlockWorld::current();
  // Until the first ball of the level is launched, the stored column is used. After that the
  // column is worked out from where the block stands at that moment, so a block spawned in column
  // 2 that now stands over column 3 answers 3.
  if (world.ballsLaunchedThisLevel() == 0) return columnSpawnedIn;
  return world.columnFromWorldPosition(worldPosition());
}

const GameObject* SceneBlock::sceneObject() const {
  const BlockController* controller = controller_.get();
  return controller != nullptr ? controller->gameObject() : nullptr;
}

void SceneBlock::setColliderLayer(int layer) {
  if (BlockController* controller = controller_.get()) controller->setColliderLayer(layer);
}

void SceneBlock::revertColliderLayer() {
  if (BlockController* controller = controller_.get()) controller->revertColliderLayer();
}

void SceneBlock::setVisualScale(Vector3 scale) {
  const BlockController* controller = controller_.get();
  if (controller == nullptr) return;
  // Scales just the visuals' parent; the block's own transform, and with it the position the board
  // sets, is left alone.
  if (Transform* visuals = controller->blockVisualsParent.get()) visuals->setLocalScale(scale);
}

void SceneBlock::animateSolidBlockIdles() {
  if (BlockController* controller = controller_.get()) controller->animateSolidBlockIdles();
}

}  // namespace carom
